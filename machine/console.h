// The DOS text console as the programs use it: colour, cursor, clearing, text output with or
// without a line end, the scrolling text window, and the screen manager's command channel.
#pragma once

#include <source_location>
#include <string_view>

#include "machine/display.h"
#include "machine/event_log.h"
#include "machine/failure.h"
#include "machine/screen_manager.h"

namespace machine {

enum class LineEnd { kNo, kYes };

class Console {
 public:
  Console(Display& display, ScreenManager& screens, EventLog& log, Failures& failures);

  void set_colour(int fg, int bg);
  Colour colour() const { return colour_; }

  // Places the cursor; a place outside the display fails with code 5.
  void locate(int row, int column,
              const std::source_location& where = std::source_location::current());
  void show_cursor(bool visible);

  // Clears the display, or the text window in force, in the current colour; the cursor goes to
  // the window's first row, column 1. Logs "cls".
  void cls();

  // Plain text at the cursor: never taken as a screen command. Writing past column 80 goes on
  // at column 1 of the next row; a line end at the bottom of the scrolling area scrolls it up.
  // Logs "text ROW COL CC TEXT".
  void print(std::string_view text, LineEnd end = LineEnd::kNo);
  void print_line(std::string_view text = {}) { print(text, LineEnd::kYes); }
  // A number in the number display form.
  void print_number(double value, LineEnd end = LineEnd::kNo);

  // A screen command for the screen manager, written in one piece, then optionally CR LF as
  // ordinary output.
  void command(std::string_view text, LineEnd end = LineEnd::kNo);

  // Limits scrolling output to rows top..bottom; release gives the whole display back.
  void set_text_window(int top, int bottom);
  void release_text_window();

  int cursor_row() const;
  int cursor_column() const;

 private:
  void put(std::uint8_t ch);
  void line_end();
  void scroll_up(int top, int bottom);

  Display& display_;
  ScreenManager& screens_;
  EventLog& log_;
  Failures& failures_;
  Colour colour_{7, 0};
  int window_top_ = 1;
  int window_bottom_ = kRows;
  bool wrap_pending_ = false;  // the last character went into column 80
};

}  // namespace machine
