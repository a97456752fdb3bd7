// NOTEEDIT's own texts: each written at a fixed place in an explicitly set colour.
#pragma once

#include <string_view>

#include "machine/colour.h"
#include "machine/console.h"

namespace noteedit {

namespace colour {
inline constexpr machine::Colour kClearing{14, 0};   // yellow on black
inline constexpr machine::Colour kMenuItem{15, 1};   // bright white on blue
inline constexpr machine::Colour kHighlight{0, 15};  // black on bright white
inline constexpr machine::Colour kDataPath{15, 1};
inline constexpr machine::Colour kMessageFlag{0, 15};
inline constexpr machine::Colour kMessageLine{15, 0};  // bright white on black
inline constexpr machine::Colour kQuestion{15, 4};     // bright white on red
}  // namespace colour

inline void set_colour(machine::Console& console, machine::Colour colour) {
  console.set_colour(colour.fg, colour.bg);
}

inline void write_at(machine::Console& console, int row, int column, machine::Colour colour,
                     std::string_view text) {
  set_colour(console, colour);
  console.locate(row, column);
  console.print(text);
}

}  // namespace noteedit
