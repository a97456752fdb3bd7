// The 80x25 colour text display: the one true grid of cells and the cursor.
#pragma once

#include <array>
#include <cstdint>

#include "machine/colour.h"

namespace machine {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
  std::uint8_t ch = ' ';  // code page 437
  Colour colour;
  constexpr bool operator==(const Cell&) const = default;
};

using Grid = std::array<std::array<Cell, kColumns>, kRows>;

// Rows and columns are 1-based, as the programs speak.
class Display {
 public:
  Display();

  const Cell& at(int row, int column) const { return grid_[row - 1][column - 1]; }
  Cell& at(int row, int column) {
    ++revision_;
    return grid_[row - 1][column - 1];
  }
  const Grid& grid() const { return grid_; }
  void set_grid(const Grid& grid) {
    grid_ = grid;
    ++revision_;
  }

  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor(int row, int column) {
    cursor_row_ = row;
    cursor_column_ = column;
    ++revision_;
  }
  void set_cursor_visible(bool visible) {
    cursor_visible_ = visible;
    ++revision_;
  }

  // Grows on every change, so a front end can tell that something is to be drawn.
  std::uint64_t revision() const { return revision_; }

 private:
  Grid grid_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = true;
  std::uint64_t revision_ = 0;
};

}  // namespace machine
