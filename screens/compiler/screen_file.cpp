/*
 * Turns the bytes of one screen file into a filled Screen, or into the first problem found with
 * its line number. A single cursor moves forward through the lines as the header, text, paint and
 * trailer are read in that order, so each section starts where the one before stopped. The header
 * collects the colours, default key and free rectangles that the later steps need. The cell checks
 * come last because they compare those rectangles with both finished grids. After a problem the
 * Screen stays partly filled.
 */
#include "screens/compiler/screen_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "machine/cp437.h"

namespace screenc {
namespace {

// The blanks that separate words: those that words() splits at, so that a line trimmed to
// something always holds a word.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kBlanks);
  return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::optional<int> to_int(std::string_view s) {
  // Four digits at most keep the value within 9999, so the sum cannot overflow. Signs are refused
  // as non-digits, which is why callers test for negative values nowhere.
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
  // The first dash parts the corners: "2,5-4,80" gives r1 2, c1 5, r2 4, c2 80. A second dash
  // fails in to_int. Ranges are left to the caller, and a failure in the second corner leaves the
  // first already stored.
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

// Holds the state of one pass over one file. The cursor is never rewound, so an object serves for
// a single call of parse.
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
  // The cursor has already moved past the line, so the index of the next line equals the number,
  // counted from 1, of the line just read.
  int line_number() const { return static_cast<int>(next_); }  // of the line just read
  bool read(std::string& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  int last_line() const { return std::max(1, static_cast<int>(lines_.size())); }

  // Reads directives up to the 'text' line. Order matters among them: a colour must be declared
  // before a 'default' or 'free' line uses its key.
  std::optional<Problem> header(Screen& screen) {
    std::string raw;
    while (read(raw)) {
      const std::string line = trim(raw);
      const int at = line_number();
      // Comments and blank lines are skipped in the header only; in the text and paint sections
      // such lines count as rows.
      if (line.empty() || line[0] == '#') continue;
      const auto w = words(line);
      const std::string& directive = w[0];
      if (directive == "text") {
        if (w.size() != 1) return Problem{at, "'text' takes nothing after it"};
        // An empty name can stand for "not yet given" because valid_name refuses empty names.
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
        // The stem drops the folder and the last extension, so "lib/MENU.scr" calls for the name
        // MENU.
        const std::string stem = std::filesystem::path(path_).stem().string();
        if (w[1] != stem) {
          return Problem{
              at, "screen name '" + w[1] + "' does not match the file name (" + stem + ".scr)"};
        }
        screen.name = w[1];
        screen.name_line = at;
      } else if (directive == "colour") {
        if (w.size() != 5 || w[3] != "on") return Problem{at, "expected 'colour K FG on BG'"};
        // Bytes above 127 are refused whether char is signed or not: they are either negative, and
        // so below the blank, or greater than '~'. The blank is kept out because it means
        // "unpainted" in the paint section.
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
        // With the corners in order, four limits are enough to bound all four numbers. Equal
        // corners pass, so "5,5-5,5" is a rectangle of one cell.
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
        // Kept for check_cells, since no cell has been read yet.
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
      // This test comes before the row limit, so the closing word is accepted after the 25th row.
      // It is matched with the blanks around it trimmed, so a row holding nothing but this word
      // cannot be written.
      if (trim(line) == "paint") {
        if (count != kRows) {
          return Problem{
              at, "the text section has " + std::to_string(count) + " lines; it needs exactly 25"};
        }
        return std::nullopt;
      }
      // Also keeps the row index below within the arrays.
      if (count == kRows) {
        return Problem{at, "the text section has more than 25 lines (or 'paint' is missing)"};
      }
      screen.text_lines[count] = at;
      auto& row = screen.chars[count];
      // The grid starts as zero bytes; filling it first makes a short line end in blanks, so "AB"
      // leaves columns 3 to 80 blank.
      row.fill(' ');
      std::size_t pos = 0;
      int column = 0;
      while (pos < line.size()) {
        // The loop relies on this call moving pos past the character it reads. Columns therefore
        // count characters, not bytes: a two-byte letter takes one column.
        auto code_point = machine::next_utf8(line, pos);
        if (!code_point) {
          return Problem{at, "not valid UTF-8 after column " + std::to_string(column)};
        }
        ++column;
        // Must come before the store, which would otherwise run past the end of the row.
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

  // Reads one key per cell, with the same row counting and closing-word rule as the text section.
  // Keys are single ASCII bytes, so here a byte is a column.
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
        // Columns past the end of the line are treated like typed blanks, and both take the
        // default key.
        const char key = column <= static_cast<int>(line.size()) ? line[column - 1] : ' ';
        if (key == ' ') {
          if (!default_key_) {
            return Problem{at, "column " + std::to_string(column) +
                                   " is unpainted and no 'default' colour is declared"};
          }
          // The default is stored as its real key, so a finished row holds declared keys only and
          // needs no further lookup of the default.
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

  // Rectangles are checked in the order declared, each row by row, so the problem returned is the
  // first in that order and not always the one on the lowest line. The line numbers saved for each
  // row lead back from a cell to its source line.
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
          // Keys are compared, not colours: two keys declared with the same colours still differ.
          // An unpainted cell passes when the default is the rectangle's key.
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
  // The number of lines already read, and so the index of the next one.
  std::size_t next_ = 0;
  std::optional<char> default_key_;
  std::vector<Free> frees_;
};

}  // namespace

// "a\r\n\nb" gives "a", an empty line and "b"; empty input gives no lines at all.
std::vector<std::string> split_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(start, end - start));
    // Only one carriage return is dropped; any other stays in the line as a character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // For a last line without a line end this steps beyond the size, which ends the loop.
    start = end + 1;
  }
  return lines;
}

// Expects a freshly made Screen: a name left from an earlier file would make its 'screen' line
// count as a second one, and old colours would still count as declared.
std::optional<Problem> parse_screen_file(const std::string& path, std::vector<std::string> lines,
                                         Screen& screen) {
  return Parser(path, std::move(lines)).parse(screen);
}

}  // namespace screenc
