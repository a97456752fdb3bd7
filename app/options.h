// The machine's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_parser.h"
#include "machine/machine.h"

namespace app {

struct Options {
  std::string program{machine::kMenuProgram};
  std::vector<std::pair<char, std::filesystem::path>> drives;
  std::vector<std::pair<char, int>> drive_faults;
  std::vector<std::pair<int, int>> printer_faults;  // line number, code
  std::optional<std::filesystem::path> block;
  std::optional<std::filesystem::path> block_out;
  std::optional<std::string> keys;  // a file, or "-" for standard input
  std::optional<std::filesystem::path> screen;
  std::optional<std::filesystem::path> printer;
  std::optional<std::string> printer_queue;             // a CUPS queue, raw
  std::optional<std::filesystem::path> printer_device;  // a printer device node
  std::optional<double> printer_timeout_seconds;
  std::optional<std::filesystem::path> log;
  // Not an option: set for a run in the terminal that starts with MAILER and no --block, whose
  // block is kept in drive C's folder between runs.
  bool keep_block = false;
  bool help = false;
  bool version = false;

  // Whether the command line chose where LPT1 leads.
  bool printer_chosen() const { return printer || printer_queue || printer_device; }
};

// Parses the arguments after the program's own name. On a problem returns false with a message
// naming the option and why: the first problem of the line.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error);

// The options the machine takes ("--drive", ..., "--help", "--version"), as its parser knows
// them.
OptionTable machine_option_table();

// The machine's part of the help: its usage, options and exit statuses, and where the command
// line is described.
std::string machine_usage(const std::filesystem::path& description);

}  // namespace app
