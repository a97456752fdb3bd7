// Every command of the command line with the options it takes, as the parsers know them: what
// the completion and the manual pages are held against.
#pragma once

#include <string>
#include <vector>

#include "app/command_parser.h"

namespace app {

struct CommandOptions {
  std::string command;  // "" for the machine itself, "preview", "print-sheet", "list import", ...
  OptionTable options;
};

std::vector<CommandOptions> command_options();

}  // namespace app
