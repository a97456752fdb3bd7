// The command line: any arguments (the input split at NUL bytes), for the machine, preview and
// print-sheet, or the list tools as their first word says, are taken or refused with a message,
// and what is taken is in range: drives A to Z, known fault codes, cards of 1 to 200 lines,
// offsets within 50 mm, a known sheet, a tool of the list.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/list_args.h"
#include "app/options.h"
#include "app/printing_args.h"
#include "machine/print_settings.h"

namespace {

void check_machine(const std::vector<std::string>& args) {
  app::Options options;
  std::string error;
  if (!app::parse_options(args, options, error)) {
    if (error.empty()) std::abort();
    return;
  }
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  for (const auto& [drive, folder] : options.drives)
    if (!letter(drive)) std::abort();
  for (const auto& [drive, code] : options.drive_faults)
    if (!letter(drive) || (code != 61 && (code < 70 || code > 72))) std::abort();
  for (const auto& [line, code] : options.printer_faults)
    if (line < 1 || (code != 24 && code != 25 && code != 27)) std::abort();
  if (options.printer_queue && !machine::valid_queue_name(*options.printer_queue)) std::abort();
}

void check_printing(const std::vector<std::string>& args) {
  app::PrintingArgs parsed;
  std::string error;
  if (!app::parse_printing_args(args, parsed, error)) {
    if (error.empty()) std::abort();
    return;
  }
  if (parsed.lines < 1 || parsed.lines > 200) std::abort();
  for (const auto& offset : {parsed.offset_x_mm, parsed.offset_y_mm})
    if (offset && !(std::fabs(*offset) <= machine::kMaxOffsetMm)) std::abort();
  if (parsed.help) return;
  if (parsed.sheets_to_queue ? (!parsed.queue || parsed.sheet == nullptr || parsed.pdf)
                             : (!parsed.pdf && !parsed.png_folder) || parsed.queue)
    std::abort();
}

void check_list(const std::vector<std::string>& args) {
  app::ListArgs parsed;
  std::string error;
  if (!app::parse_list_args(args, parsed, error)) {
    if (error.empty()) std::abort();
    return;
  }
  if (parsed.help) return;
  const auto tools = app::list_tool_names();
  bool known = false;
  for (const auto& tool : tools) known = known || tool == parsed.tool_name;
  if (!known) std::abort();
  if (parsed.min_pieces && (*parsed.min_pieces < 1 || *parsed.min_pieces > 50000)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  if (args.front() == "preview" || args.front() == "print-sheet")
    check_printing(args);
  else if (args.front() == "list")
    check_list(args);
  else
    check_machine(args);
  return 0;
}
