/*
 * Empties the stored message lines without touching the screen, and draws a given text on a line's
 * row without storing it.
 */
#include "noteedit/message_lines.h"

#include "noteedit/screen_text.h"

namespace noteedit {

void clear_message(machine::CommonBlock& block) {
  for (int line = kFirstLine; line <= kLastLine; ++line) message_line(block, line).clear();
}

void show_line(machine::Console& console, int line, std::string_view text) {
  write_at(console, line_row(line), kLineColumn, colour::kMessageLine, text);
}

}  // namespace noteedit
