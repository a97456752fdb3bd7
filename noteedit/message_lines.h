// The thirteen message lines: their slots in the common block and their fields on the screen.
#pragma once

#include <string>
#include <string_view>

#include "frame/slots.h"
#include "machine/block.h"
#include "machine/console.h"

namespace noteedit {

inline constexpr int kFirstLine = 1;
inline constexpr int kLastLine = frame::slot::kMessageLines;
inline constexpr int kLineColumn = 16;
inline constexpr int kLineLength = 60;

// Line n lies at row n + 2, column 16, and is kept in slot n + 17.
constexpr int line_row(int line) {
  return line + 2;
}
constexpr int line_slot(int line) {
  return frame::slot::kMessageFirst + line - 1;
}

inline std::string& message_line(machine::CommonBlock& block, int line) {
  return block[line_slot(line)];
}

void clear_message(machine::CommonBlock& block);

// Writes the text at the start of the line's field in the message line colour.
void show_line(machine::Console& console, int line, std::string_view text);

}  // namespace noteedit
