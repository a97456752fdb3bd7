#include "app/terminal/screen_renderer.h"

#include <curses.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/cp437.h"

namespace app::terminal {
namespace {

std::size_t pen_index(const machine::Colour& colour) {
  return static_cast<std::size_t>((colour.fg & 31) + 32 * (colour.bg & 15));
}

// What the terminal paints for a style: the colours of its pair, and its attributes.
Pen pen_of(const PaletteSetup& setup, const CellStyle& style) {
  Pen pen{.bold = style.bold, .blink = style.blink, .reverse = style.reverse};
  if (style.pair == 0 && setup.pair_zero) {
    pen.fg = setup.pair_zero->fg;
    pen.bg = setup.pair_zero->bg;
  }
  for (const auto& pair : setup.pairs)
    if (pair.pair == style.pair) {
      pen.fg = pair.fg;
      pen.bg = pair.bg;
    }
  return pen;
}

// The lines of the notice for a window of that size: what is needed, what there is, how to
// leave.
std::vector<std::string> size_notice_lines(int columns, int lines) {
  return {"QUILLSENDER NEEDS A WINDOW OF " + std::to_string(machine::kColumns) + "x" +
              std::to_string(machine::kRows),
          "THIS WINDOW IS " + std::to_string(columns) + "x" + std::to_string(lines),
          "CTRL-C LEAVES"};
}

}  // namespace

ScreenRenderer::ScreenRenderer(Palette palette, int fd) : writer_(fd) {
  const PaletteSetup setup = palette_setup(palette);
  for (int bg = 0; bg < 16; ++bg)
    for (int fg = 0; fg < 32; ++fg) {
      const machine::Colour colour{static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
      pens_[pen_index(colour)] = pen_of(setup, cell_style(palette, colour));
    }
}

ScreenRenderer::~ScreenRenderer() {
  writer_.plain();
  writer_.flush();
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
    if (!window_fits()) {
      draw_size_notice();
      return;
    }
  }
  if (!window_fits() || display_ == nullptr) return;
  if (!grid_stale_ && display_->revision() == drawn_revision_) return;

  const bool cursor_shown = display_->cursor_visible();
  if (!cursor_shown) set_cursor_shown(false);
  // What the terminal showed before (another program's screen, a resize) is not to be trusted.
  if (grid_stale_) writer_.clear();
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
  // A hidden cursor stays wherever the drawing left it.
  if (cursor_shown)
    writer_.move(std::clamp(display_->cursor_row(), 1, machine::kRows) - 1,
                 std::clamp(display_->cursor_column(), 1, machine::kColumns) - 1);
  writer_.flush();
  set_cursor_shown(cursor_shown);
}

void ScreenRenderer::draw_size_notice() {
  set_cursor_shown(false);
  writer_.clear();
  const std::vector<std::string> notice = size_notice_lines(COLS, LINES);
  const int top = std::max(0, LINES / 2 - static_cast<int>(notice.size()) / 2);
  for (std::size_t i = 0; i < notice.size() && top + static_cast<int>(i) < LINES; ++i) {
    const std::string line = notice[i].substr(0, static_cast<std::size_t>(std::max(0, COLS)));
    const int column = std::max(0, (COLS - static_cast<int>(line.size())) / 2);
    writer_.move(top + static_cast<int>(i), column);
    writer_.text(line, static_cast<int>(line.size()));
  }
  writer_.flush();
}

void ScreenRenderer::draw_cell(int row, int column, const machine::Cell& cell) {
  // Where the terminal would scroll for it, the bottom right cell is left as the clearing left it.
  if (row == machine::kRows - 1 && column == machine::kColumns - 1 && COLS == machine::kColumns &&
      writer_.bottom_right_scrolls())
    return;
  writer_.move(row, column);
  writer_.pen(pens_[pen_index(cell.colour)]);
  std::string glyph;
  machine::append_utf8(glyph, machine::cp437_glyph(cell.ch));
  writer_.text(glyph);
}

void ScreenRenderer::set_cursor_shown(bool shown) {
  if (cursor_shown_ == static_cast<int>(shown)) return;
  cursor_shown_ = static_cast<int>(shown);
  curs_set(shown ? 1 : 0);
}

}  // namespace app::terminal
