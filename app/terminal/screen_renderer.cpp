#include "app/terminal/screen_renderer.h"

#include <curses.h>

#include <algorithm>
#include <string>

#include "machine/cp437.h"

namespace app::terminal {
namespace {

std::size_t style_index(const machine::Colour& colour) {
  return static_cast<std::size_t>((colour.fg & 31) + 32 * (colour.bg & 15));
}

attr_t attributes(const CellStyle& style) {
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.reverse) attrs |= A_REVERSE;
  return attrs;
}

}  // namespace

ScreenRenderer::ScreenRenderer(Palette palette) {
  for (int bg = 0; bg < 16; ++bg)
    for (int fg = 0; fg < 32; ++fg) {
      const machine::Colour colour{static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
      styles_[style_index(colour)] = cell_style(palette, colour);
    }
}

void ScreenRenderer::show(const machine::Display& display) {
  display_ = &display;
  grid_stale_ = true;
}

bool ScreenRenderer::window_fits() const {
  return LINES >= machine::kRows && COLS >= machine::kColumns;
}

void ScreenRenderer::draw() {
  if (layout_stale_) {
    layout_stale_ = false;
    grid_stale_ = true;
    werase(stdscr);
    clearok(stdscr, TRUE);  // what the terminal shows after a resize is not to be trusted
    if (!window_fits()) {
      draw_size_notice();
      return;
    }
  }
  if (!window_fits() || display_ == nullptr) return;
  if (!grid_stale_ && display_->revision() == drawn_revision_) return;

  const machine::Grid& grid = display_->grid();
  for (int row = 0; row < machine::kRows; ++row)
    for (int column = 0; column < machine::kColumns; ++column) {
      const machine::Cell& cell = grid[row][column];
      if (grid_stale_ || cell != shown_[row][column]) {
        draw_cell(row, column, cell);
        shown_[row][column] = cell;
      }
    }
  grid_stale_ = false;
  drawn_revision_ = display_->revision();
  place_cursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void ScreenRenderer::draw_size_notice() {
  const std::string notice = "QUILLSENDER needs 80x25 (this window is " + std::to_string(COLS) +
                             "x" + std::to_string(LINES) + ")";
  const int column = std::max(0, (COLS - static_cast<int>(notice.size())) / 2);
  mvwaddnstr(stdscr, LINES / 2, column, notice.c_str(), COLS - column);
  set_cursor_shown(false);
  wnoutrefresh(stdscr);
  doupdate();
}

void ScreenRenderer::draw_cell(int row, int column, const machine::Cell& cell) {
  const CellStyle& style = styles_[style_index(cell.colour)];
  const wchar_t glyph[2] = {static_cast<wchar_t>(machine::cp437_glyph(cell.ch)), L'\0'};
  cchar_t shown;
  setcchar(&shown, glyph, attributes(style), static_cast<short>(style.pair), nullptr);
  // The bottom right cell reports ERR although it is drawn: the cursor cannot move past it.
  mvwadd_wch(stdscr, row, column, &shown);
}

void ScreenRenderer::place_cursor() {
  const bool shown = display_->cursor_visible();
  set_cursor_shown(shown);
  if (shown) {
    wmove(stdscr, std::clamp(display_->cursor_row(), 1, machine::kRows) - 1,
          std::clamp(display_->cursor_column(), 1, machine::kColumns) - 1);
  } else {
    wmove(stdscr, machine::kRows - 1, machine::kColumns - 1);
  }
}

void ScreenRenderer::set_cursor_shown(bool shown) {
  if (cursor_shown_ == static_cast<int>(shown)) return;
  cursor_shown_ = static_cast<int>(shown);
  curs_set(shown ? 1 : 0);
}

}  // namespace app::terminal
