// Screen library files: any bytes are read into a screen or refused with a line of the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "screens/compiler/screen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = screenc::split_lines(bytes);
  // The file is named after the first screen it declares, so that a good file can be read.
  std::string name = "X";
  for (const auto& line : lines)
    if (line.rfind("screen ", 0) == 0) {
      name = line.substr(7);
      break;
    }
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) name = "X";
  const auto count = static_cast<int>(lines.size());
  screenc::Screen screen;
  const auto problem =
      screenc::parse_screen_file("screens/" + name + ".scr", std::move(lines), screen);
  if (problem && (problem->line < 0 || problem->line > count + 1 || problem->message.empty()))
    std::abort();
  return 0;
}
