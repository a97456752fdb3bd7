// The screen dump: the display's characters, then their colours, then the cursor.
#include "machine/screen_dump.h"

#include "machine/colour.h"
#include "machine/cp437.h"

namespace machine {

std::string screen_dump(const Display& display) {
  std::string out;
  // Room for the worst case: a code page 437 glyph takes at most three bytes in UTF-8, each line
  // adds a line feed, "--" with its own takes 3, and 20 covers the cursor line.
  out.reserve(kRows * (kColumns * 3 + 1) + 3 + kRows * (kColumns * 2 + 1) + 20);
  for (const auto& row : display.grid()) {
    for (const Cell& cell : row) append_utf8(out, cell.ch == 0 ? U' ' : cp437_glyph(cell.ch));
    out += '\n';
  }
  out += "--\n";
  for (const auto& row : display.grid()) {
    for (const Cell& cell : row) {
      // The masks keep each index within 0 to 31 and 0 to 15.
      out += kForegroundDigits[cell.colour.fg & 31];
      out += kBackgroundDigits[cell.colour.bg & 15];
    }
    out += '\n';
  }
  out += "cursor " + std::to_string(display.cursor_row()) + " " +
         std::to_string(display.cursor_column()) + (display.cursor_visible() ? " on\n" : " off\n");
  return out;
}

}  // namespace machine
