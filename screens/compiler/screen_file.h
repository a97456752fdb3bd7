// The screen library file format (screens/README.md): one NAME.scr file checked and read into
// the screen it describes, or the first problem with its line.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screenc {

constexpr int kRows = 25;
constexpr int kColumns = 80;

struct Problem {
  int line;
  std::string message;
};

struct Colour {
  int fg = 7;
  int bg = 0;
};

struct Free {
  int line;
  int r1, c1, r2, c2;
  std::optional<char> key;
};

struct Screen {
  std::string path;
  std::string name;
  int name_line = 0;
  std::map<char, Colour> colours;
  std::array<std::array<std::uint8_t, kColumns>, kRows> chars{};
  std::array<std::array<char, kColumns>, kRows> paint{};
  std::array<int, kRows> text_lines{};
  std::array<int, kRows> paint_lines{};
};

// The lines of a file's bytes, each without its line end (LF or CR LF); a last line without a
// line end counts, an empty one after the last line end does not.
std::vector<std::string> split_lines(std::string_view bytes);

// Fills the screen from the lines of the file at path (whose name, less ".scr", the screen must
// bear), or returns the first problem.
std::optional<Problem> parse_screen_file(const std::string& path, std::vector<std::string> lines,
                                         Screen& screen);

}  // namespace screenc
