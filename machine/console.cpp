// The DOS text console: colour, cursor, clearing, text output and the scrolling text window.
#include "machine/console.h"

#include <string>

#include "machine/number_form.h"

namespace machine {
namespace {

bool on_display(int row, int column) {
  return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

std::string cell_code(Colour colour) {
  std::string code;
  code += kForegroundDigits[colour.fg & 31];
  code += kBackgroundDigits[colour.bg & 15];
  return code;
}

}  // namespace

Console::Console(Display& display, ScreenManager& screens, EventLog& log, Failures& failures)
    : display_(display), screens_(screens), log_(log), failures_(failures) {}

// Colours outside the palette are brought into it (foreground 0-31, background 0-15), so that
// every cell always holds a colour the dump and the front ends can show.
void Console::set_colour(int fg, int bg) {
  colour_ = Colour{static_cast<std::uint8_t>(fg & 31), static_cast<std::uint8_t>(bg & 15)};
}

void Console::locate(int row, int column, const std::source_location& where) {
  // raise returns only when the handler asks for the step again.
  while (!on_display(row, column)) failures_.raise(code::kIllegalFunctionCall, where);
  display_.set_cursor(row, column);
  wrap_pending_ = false;
}

void Console::show_cursor(bool visible) {
  display_.set_cursor_visible(visible);
}

void Console::cls() {
  Grid grid = display_.grid();
  for (int row = window_top_; row <= window_bottom_; ++row) {
    grid[row - 1].fill(Cell{' ', colour_});
  }
  display_.set_grid(grid);
  display_.set_cursor(window_top_, 1);
  wrap_pending_ = false;
  log_.add("cls");
}

void Console::print(std::string_view text, LineEnd end) {
  if (!text.empty()) {
    // A wrap left pending by the last character is taken now, so the log names the cell where
    // the first character lands.
    if (wrap_pending_) line_end();
    log_.add("text " + std::to_string(cursor_row()) + " " + std::to_string(cursor_column()) + " " +
             cell_code(colour_) + " " + escape_bytes(text));
    for (char c : text) put(static_cast<std::uint8_t>(c));
  }
  if (end == LineEnd::kYes) line_end();
}

void Console::print_number(double value, LineEnd end) {
  print(number_form(value), end);
}

void Console::command(std::string_view text, LineEnd end) {
  screens_.execute(text);
  if (end == LineEnd::kYes) line_end();
}

void Console::set_text_window(int top, int bottom) {
  while (top < 1 || bottom > kRows || top > bottom) {
    failures_.raise(code::kIllegalFunctionCall, std::source_location::current());
  }
  window_top_ = top;
  window_bottom_ = bottom;
}

void Console::release_text_window() {
  window_top_ = 1;
  window_bottom_ = kRows;
}

int Console::cursor_row() const {
  return display_.cursor_row();
}
int Console::cursor_column() const {
  return display_.cursor_column();
}

// One character at the cursor. After a character lands in column 80 the wrap is pending: the
// cursor stays in column 80 and the next character (or line end) takes it to the next row.
void Console::put(std::uint8_t ch) {
  if (wrap_pending_) line_end();
  const int row = display_.cursor_row();
  const int column = display_.cursor_column();
  display_.at(row, column) = Cell{ch, colour_};
  if (column == kColumns) {
    wrap_pending_ = true;
  } else {
    display_.set_cursor(row, column + 1);
  }
}

// Column 1 of the next row. At the bottom row of the text window the window scrolls up one row.
// Rows outside the window never scroll: below the window the cursor moves down to row 25 and
// stays there.
void Console::line_end() {
  wrap_pending_ = false;
  const int row = display_.cursor_row();
  if (row == window_bottom_) {
    scroll_up(window_top_, window_bottom_);
    display_.set_cursor(row, 1);
  } else {
    display_.set_cursor(row < kRows ? row + 1 : row, 1);
  }
}

void Console::scroll_up(int top, int bottom) {
  Grid grid = display_.grid();
  for (int row = top; row < bottom; ++row) grid[row - 1] = grid[row];
  grid[bottom - 1].fill(Cell{' ', colour_});
  display_.set_grid(grid);
}

}  // namespace machine
