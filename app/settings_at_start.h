// The printing settings a run in the terminal starts with, from the settings file of the data
// folder. A file that cannot be used is never written over by the settings of a later change.
#pragma once

#include <filesystem>
#include <string>

#include "machine/print_settings.h"

namespace app {

struct SettingsAtStart {
  machine::PrintSettings settings;
  std::string problem;  // for standard error: the file, its line and what is wrong; or empty
  std::string notice;   // the same for MAILER's menu, with what became of the file; or empty
};

// The settings kept in the file, the defaults when there is none. A file that cannot be read or
// used is moved aside whole (PRINTING.CFG.bad, or the next free number), and the defaults are
// used; a folder in its place is left alone and named.
SettingsAtStart take_print_settings(const std::filesystem::path& file);

}  // namespace app
