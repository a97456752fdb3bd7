// The 80x25 colour text display.
#include "machine/display.h"

namespace machine {

Display::Display() {
  for (auto& row : grid_) row.fill(Cell{' ', Colour{7, 0}});
  cursor_row_ = 1;
  cursor_column_ = 1;
  cursor_visible_ = true;
}

}  // namespace machine
