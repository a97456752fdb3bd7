// The machine's command line: any arguments (the input split at NUL bytes) are taken or refused
// with a message, and what is taken names only drives A to Z and known fault codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  app::Options options;
  std::string error;
  if (!app::parse_options(args, options, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  for (const auto& [drive, folder] : options.drives)
    if (!letter(drive)) std::abort();
  for (const auto& [drive, code] : options.drive_faults)
    if (!letter(drive) || (code != 61 && (code < 70 || code > 72))) std::abort();
  for (const auto& [line, code] : options.printer_faults)
    if (line < 1 || (code != 24 && code != 25 && code != 27)) std::abort();
  return 0;
}
