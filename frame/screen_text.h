// A program's own texts: each written at a fixed place in an explicitly set colour.
#pragma once

#include <string_view>

#include "machine/colour.h"
#include "machine/console.h"

namespace frame {

inline void set_colour(machine::Console& console, machine::Colour colour) {
  console.set_colour(colour.fg, colour.bg);
}

inline void write_at(machine::Console& console, int row, int column, machine::Colour colour,
                     std::string_view text) {
  set_colour(console, colour);
  console.locate(row, column);
  console.print(text);
}

}  // namespace frame
