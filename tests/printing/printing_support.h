// What the printing tests share: the known card streams, a program that prints one, and a run
// of the machine on a printer connection of the test's own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/printer_connection.h"
#include "machine/machine.h"

namespace printing_test {

// A known stream of tests/render/cards, by file name.
std::string known_stream(const std::string& name);
std::filesystem::path known_stream_path(const std::string& name);

struct PrintRun {
  std::vector<int> failure_codes;  // what the program's handler was given
  std::vector<std::string> log;    // the machine's event log
};

// Runs a program CARDPRINT on the machine that prints the bytes line by line through LPT1,
// with a handler that records each failure and abandons the printing; the run ends when it
// hands back.
PrintRun print_through_machine(app::PrinterConnection& connection, const std::string& bytes);

}  // namespace printing_test
