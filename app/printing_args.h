// The arguments of `quillsender preview` and `quillsender print-sheet`, and their help.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_parser.h"
#include "machine/sheets.h"
#include "render/renderer.h"

namespace app {

struct PrintingArgs {
  bool sheets_to_queue = false;      // print-sheet, else preview
  std::filesystem::path print_file;  // empty: the data folder's printer file
  std::optional<std::filesystem::path> pdf;
  std::optional<std::filesystem::path> png_folder;
  std::optional<std::string> queue;
  const machine::Sheet* sheet = nullptr;
  int lines = render::kDefaultCardLines;
  std::optional<double> offset_x_mm, offset_y_mm;
  bool help = false;
};

// The arguments, the command's name first ("preview" or "print-sheet"). On a problem returns
// false with why: the first problem of the line.
bool parse_printing_args(const std::vector<std::string>& args, PrintingArgs& parsed,
                         std::string& why);

// The options the command takes, as its parser knows them.
OptionTable printing_option_table(std::string_view command);

// The command's own help.
std::string printing_help(std::string_view command, const std::filesystem::path& description);

// The two commands in short, for the help of the whole command line.
std::string printing_summary();

}  // namespace app
