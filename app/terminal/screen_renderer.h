// Draws the machine's 80x25 grid at the top left of the terminal: only the cells that changed
// since the last drawing, then the cursor. A window smaller than 80x25 gets a notice instead.
#pragma once

#include <array>
#include <cstdint>

#include "app/terminal/colour_pairs.h"
#include "app/terminal/terminal_writer.h"
#include "machine/display.h"

namespace app::terminal {

class ScreenRenderer {
 public:
  // Draws on the terminal of the descriptor (the one the terminal library was set up on).
  ScreenRenderer(Palette palette, int fd);
  // The terminal's own colours come back.
  ~ScreenRenderer();
  ScreenRenderer(const ScreenRenderer&) = delete;
  ScreenRenderer& operator=(const ScreenRenderer&) = delete;

  void show(const machine::Display& display);
  // The window's size changed: everything is drawn afresh.
  void window_changed() { layout_stale_ = true; }
  bool window_fits() const;

  // Cheap when nothing changed.
  void draw();

 private:
  void draw_size_notice();
  void draw_cell(int row, int column, const machine::Cell& cell);
  void set_cursor_shown(bool shown);

  TerminalWriter writer_;
  const machine::Display* display_ = nullptr;
  std::array<Pen, 32 * 16> pens_{};  // by fg (blink included) and bg
  machine::Grid shown_{};
  bool layout_stale_ = true;
  bool grid_stale_ = true;
  std::uint64_t drawn_revision_ = 0;
  int cursor_shown_ = -1;  // as last given to curs_set; -1 before the first time
};

}  // namespace app::terminal
