// screenc: checks the screen library files (screens/*.scr, format in screens/README.md) and
// compiles them into one C++ source file that defines machine::find_library_screen.
//
//   screenc OUTPUT.cpp FILE.scr...
//
// On the first problem it prints "FILE:LINE: message" to standard error (FILE as given on the
// command line) and exits with status 1, writing no output.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "machine/cp437.h"

namespace {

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

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::optional<int> to_int(std::string_view s) {
  if (s.empty() || s.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string describe(char32_t code_point) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code_point));
  return buffer;
}

std::string show_key(char key) {
  return std::string("'") + key + "'";
}

// "R1,C1-R2,C2"
bool parse_rectangle(std::string_view s, Free& free) {
  const auto dash = s.find('-');
  if (dash == std::string_view::npos) return false;
  auto pair = [](std::string_view p, int& r, int& c) {
    const auto comma = p.find(',');
    if (comma == std::string_view::npos) return false;
    auto row = to_int(p.substr(0, comma));
    auto column = to_int(p.substr(comma + 1));
    if (!row || !column) return false;
    r = *row;
    c = *column;
    return true;
  };
  return pair(s.substr(0, dash), free.r1, free.c1) && pair(s.substr(dash + 1), free.r2, free.c2);
}

bool valid_name(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '$';
  });
}

class Parser {
 public:
  Parser(std::string path, std::vector<std::string> lines)
      : path_(std::move(path)), lines_(std::move(lines)) {}

  // Fills the screen or returns the first problem.
  std::optional<Problem> parse(Screen& screen) {
    screen.path = path_;
    if (auto p = header(screen)) return p;
    if (auto p = text(screen)) return p;
    if (auto p = paint(screen)) return p;
    if (auto p = trailer()) return p;
    return check_cells(screen);
  }

 private:
  int line_number() const { return static_cast<int>(next_); }  // of the line just read
  bool read(std::string& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  int last_line() const { return std::max(1, static_cast<int>(lines_.size())); }

  std::optional<Problem> header(Screen& screen) {
    std::string raw;
    while (read(raw)) {
      const std::string line = trim(raw);
      const int at = line_number();
      if (line.empty() || line[0] == '#') continue;
      const auto w = words(line);
      const std::string& directive = w[0];
      if (directive == "text") {
        if (w.size() != 1) return Problem{at, "'text' takes nothing after it"};
        if (screen.name.empty()) return Problem{at, "no 'screen NAME' line before 'text'"};
        return std::nullopt;
      }
      if (directive == "screen") {
        if (w.size() != 2) return Problem{at, "expected 'screen NAME'"};
        if (!screen.name.empty()) {
          return Problem{at, "a second 'screen' line (the first is line " +
                                 std::to_string(screen.name_line) + ")"};
        }
        if (!valid_name(w[1])) {
          return Problem{
              at, "screen name '" + w[1] + "' must be letters, digits, '_', '-' or '$' only"};
        }
        const std::string stem = std::filesystem::path(path_).stem().string();
        if (w[1] != stem) {
          return Problem{
              at, "screen name '" + w[1] + "' does not match the file name (" + stem + ".scr)"};
        }
        screen.name = w[1];
        screen.name_line = at;
      } else if (directive == "colour") {
        if (w.size() != 5 || w[3] != "on") return Problem{at, "expected 'colour K FG on BG'"};
        if (w[1].size() != 1 || w[1][0] <= ' ' || w[1][0] > '~') {
          return Problem{at, "colour key '" + w[1] +
                                 "' must be one printable ASCII character other than a blank"};
        }
        const char key = w[1][0];
        auto fg = to_int(w[2]);
        auto bg = to_int(w[4]);
        if (!fg || *fg > 31) {
          return Problem{at, "bad foreground colour '" + w[2] + "' (0 to 15, 16 to 31 blinking)"};
        }
        if (!bg || *bg > 15) return Problem{at, "bad background colour '" + w[4] + "' (0 to 15)"};
        if (screen.colours.count(key) != 0) {
          return Problem{at, "colour key " + show_key(key) + " is declared twice"};
        }
        screen.colours[key] = Colour{*fg, *bg};
      } else if (directive == "default") {
        if (w.size() != 2 || w[1].size() != 1) return Problem{at, "expected 'default K'"};
        if (default_key_) return Problem{at, "a second 'default' line"};
        if (screen.colours.count(w[1][0]) == 0) {
          return Problem{at, "default colour key " + show_key(w[1][0]) + " is not declared"};
        }
        default_key_ = w[1][0];
      } else if (directive == "free") {
        Free free{at, 0, 0, 0, 0, std::nullopt};
        if ((w.size() != 2 && w.size() != 3) || !parse_rectangle(w[1], free)) {
          return Problem{at, "expected 'free R1,C1-R2,C2 [K]'"};
        }
        if (free.r1 < 1 || free.r2 > kRows || free.c1 < 1 || free.c2 > kColumns ||
            free.r1 > free.r2 || free.c1 > free.c2) {
          return Problem{at, "free rectangle " + w[1] +
                                 " lies outside the display (rows 1 to 25, columns 1 to 80, "
                                 "first corner top left)"};
        }
        if (w.size() == 3) {
          if (w[2].size() != 1 || screen.colours.count(w[2][0]) == 0) {
            return Problem{at, "free rectangle colour key '" + w[2] + "' is not declared"};
          }
          free.key = w[2][0];
        }
        frees_.push_back(free);
      } else {
        std::string message = "unknown directive '" + directive + "'";
        if (directive == "color") message += " (the format spells it 'colour')";
        return Problem{at, message};
      }
    }
    return Problem{last_line(), "the file ends before the 'text' section"};
  }

  std::optional<Problem> text(Screen& screen) {
    std::string line;
    int count = 0;
    while (read(line)) {
      const int at = line_number();
      if (trim(line) == "paint") {
        if (count != kRows) {
          return Problem{
              at, "the text section has " + std::to_string(count) + " lines; it needs exactly 25"};
        }
        return std::nullopt;
      }
      if (count == kRows) {
        return Problem{at, "the text section has more than 25 lines (or 'paint' is missing)"};
      }
      screen.text_lines[count] = at;
      auto& row = screen.chars[count];
      row.fill(' ');
      std::size_t pos = 0;
      int column = 0;
      while (pos < line.size()) {
        auto code_point = machine::next_utf8(line, pos);
        if (!code_point) {
          return Problem{at, "not valid UTF-8 after column " + std::to_string(column)};
        }
        ++column;
        if (column > kColumns) {
          return Problem{at, "the line is longer than 80 characters"};
        }
        if (*code_point < 32 || *code_point == 127) {
          return Problem{at, "column " + std::to_string(column) + ": control character " +
                                 describe(*code_point) +
                                 " (write its code page 437 glyph instead; no tabs)"};
        }
        auto byte = machine::cp437_from_unicode(*code_point);
        if (!byte) {
          return Problem{at, "column " + std::to_string(column) + ": character " +
                                 describe(*code_point) + " has no code page 437 byte"};
        }
        row[column - 1] = *byte;
      }
      ++count;
    }
    return Problem{last_line(), "the file ends inside the text section ('paint' is missing)"};
  }

  std::optional<Problem> paint(Screen& screen) {
    std::string line;
    int count = 0;
    while (read(line)) {
      const int at = line_number();
      if (trim(line) == "end") {
        if (count != kRows) {
          return Problem{
              at, "the paint section has " + std::to_string(count) + " lines; it needs exactly 25"};
        }
        return std::nullopt;
      }
      if (count == kRows) {
        return Problem{at, "the paint section has more than 25 lines (or 'end' is missing)"};
      }
      if (line.size() > kColumns) return Problem{at, "the line is longer than 80 characters"};
      screen.paint_lines[count] = at;
      for (int column = 1; column <= kColumns; ++column) {
        const char key = column <= static_cast<int>(line.size()) ? line[column - 1] : ' ';
        if (key == ' ') {
          if (!default_key_) {
            return Problem{at, "column " + std::to_string(column) +
                                   " is unpainted and no 'default' colour is declared"};
          }
          screen.paint[count][column - 1] = *default_key_;
        } else if (screen.colours.count(key) == 0) {
          return Problem{at, "column " + std::to_string(column) + ": paint key " + show_key(key) +
                                 " is not declared"};
        } else {
          screen.paint[count][column - 1] = key;
        }
      }
      ++count;
    }
    return Problem{last_line(), "the file ends inside the paint section ('end' is missing)"};
  }

  std::optional<Problem> trailer() {
    std::string line;
    while (read(line)) {
      if (!trim(line).empty()) return Problem{line_number(), "text after 'end'"};
    }
    return std::nullopt;
  }

  std::optional<Problem> check_cells(const Screen& screen) {
    for (const Free& free : frees_) {
      for (int r = free.r1; r <= free.r2; ++r) {
        for (int c = free.c1; c <= free.c2; ++c) {
          const std::string where = "row " + std::to_string(r) + " column " + std::to_string(c) +
                                    " lies in the free rectangle of line " +
                                    std::to_string(free.line);
          if (screen.chars[r - 1][c - 1] != ' ') {
            return Problem{screen.text_lines[r - 1], where + " but is not blank"};
          }
          if (free.key && screen.paint[r - 1][c - 1] != *free.key) {
            return Problem{screen.paint_lines[r - 1], where + " but is painted " +
                                                          show_key(screen.paint[r - 1][c - 1]) +
                                                          ", not " + show_key(*free.key)};
          }
        }
      }
    }
    if (screen.chars[kRows - 1][kColumns - 1] != ' ') {
      return Problem{screen.text_lines[kRows - 1],
                     "column 80 of row 25 must stay blank (writing there scrolls some "
                     "terminals)"};
    }
    return std::nullopt;
  }

  std::string path_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::optional<char> default_key_;
  std::vector<Free> frees_;
};

bool read_lines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

// A C++ string literal of the bytes: printable ASCII as itself, everything else in octal.
std::string literal(const std::uint8_t* bytes, std::size_t size) {
  std::string out = "\"";
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = bytes[i];
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b >= 32 && b <= 126) {
      out += static_cast<char>(b);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\%03o", b);
      out += buffer;
    }
  }
  return out + "\"";
}

// A C++ character literal of a colour key (printable ASCII).
std::string char_literal(char key) {
  if (key == '\'' || key == '\\') return std::string("'\\") + key + "'";
  return std::string("'") + key + "'";
}

std::string generate(const std::vector<Screen>& screens) {
  std::ostringstream out;
  out << "// Generated by screenc from screens/*.scr: the screen library. Do not edit.\n"
         "#include <array>\n"
         "#include <cstdint>\n"
         "\n"
         "#include \"machine/screen_library.h\"\n"
         "\n"
         "namespace machine {\n"
         "namespace {\n"
         "\n"
         "struct PaintKey {\n"
         "  char key;\n"
         "  Colour colour;\n"
         "};\n"
         "\n"
         "// Builds a grid from 25 rows of 80 code page 437 bytes and 25 rows of 80 paint keys.\n"
         "template <std::size_t N>\n"
         "constexpr Grid decode(const char* const (&text)[25], const char* const (&paint)[25],\n"
         "                      const PaintKey (&keys)[N]) {\n"
         "  Grid grid{};\n"
         "  for (int r = 0; r < 25; ++r) {\n"
         "    for (int c = 0; c < 80; ++c) {\n"
         "      Cell& cell = grid[r][c];\n"
         "      cell.ch = static_cast<std::uint8_t>(text[r][c]);\n"
         "      for (const PaintKey& k : keys) {\n"
         "        if (k.key == paint[r][c]) cell.colour = k.colour;\n"
         "      }\n"
         "    }\n"
         "  }\n"
         "  return grid;\n"
         "}\n";
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const Screen& s = screens[i];
    const std::string id = std::to_string(i);
    out << "\n// " << s.name << " (" << s.path << ")\n";
    out << "constexpr const char* kText" << id << "[25] = {\n";
    for (const auto& row : s.chars) out << "    " << literal(row.data(), row.size()) << ",\n";
    out << "};\n";
    out << "constexpr const char* kPaint" << id << "[25] = {\n";
    for (const auto& row : s.paint) {
      out << "    " << literal(reinterpret_cast<const std::uint8_t*>(row.data()), row.size())
          << ",\n";
    }
    out << "};\n";
    out << "constexpr PaintKey kKeys" << id << "[] = {\n";
    for (const auto& [key, colour] : s.colours) {
      out << "    {" << char_literal(key) << ", {" << colour.fg << ", " << colour.bg << "}},\n";
    }
    out << "};\n";
    out << "constexpr Grid kGrid" << id << " = decode(kText" << id << ", kPaint" << id << ", kKeys"
        << id << ");\n";
  }
  out << "\n// Sorted by name.\n";
  out << "constexpr std::array<LibraryScreen, " << screens.size() << "> kScreens = {{\n";
  for (std::size_t i = 0; i < screens.size(); ++i) {
    out << "    {\"" << screens[i].name << "\", &kGrid" << i << "},\n";
  }
  out << "}};\n"
         "\n"
         "}  // namespace\n"
         "\n"
         "const LibraryScreen* find_library_screen(std::string_view name) {\n"
         "  for (const LibraryScreen& screen : kScreens) {\n"
         "    if (screen.name == name) return &screen;\n"
         "  }\n"
         "  return nullptr;\n"
         "}\n"
         "\n"
         "}  // namespace machine\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: screenc OUTPUT.cpp FILE.scr...\n";
    return 2;
  }
  const std::string output = argv[1];
  std::vector<Screen> screens;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    std::vector<std::string> lines;
    if (!read_lines(path, lines)) {
      std::cerr << path << ":1: cannot be read\n";
      return 1;
    }
    Screen screen;
    if (auto problem = Parser(path, std::move(lines)).parse(screen)) {
      std::cerr << path << ":" << problem->line << ": " << problem->message << "\n";
      return 1;
    }
    for (const Screen& other : screens) {
      if (other.name == screen.name) {
        std::cerr << path << ":" << screen.name_line << ": screen " << screen.name
                  << " is already defined in " << other.path << "\n";
        return 1;
      }
    }
    screens.push_back(std::move(screen));
  }
  std::sort(screens.begin(), screens.end(),
            [](const Screen& a, const Screen& b) { return a.name < b.name; });

  // Written to a side file first, so a failed run never leaves a half-written library behind.
  const std::string partial = output + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << generate(screens);
    if (!out) {
      std::cerr << output << ": cannot be written\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) {
    std::cerr << output << ": cannot be written: " << error.message() << "\n";
    return 1;
  }
  return 0;
}
