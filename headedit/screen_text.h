// HEADEDIT's own texts: each written at a fixed place in an explicitly set colour.
#pragma once

#include <string_view>

#include "machine/colour.h"
#include "machine/console.h"

namespace headedit {

namespace colour {
inline constexpr machine::Colour kBase{14, 0};       // yellow on black, the screens' base
inline constexpr machine::Colour kHighlight{0, 15};  // black on bright white: the bar, two flags
inline constexpr machine::Colour kNormal{15, 0};     // bright white on black: menu items
inline constexpr machine::Colour kThirdFlag{0, 7};   // black on white
inline constexpr machine::Colour kField{15, 0};      // the field colour of field entry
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

}  // namespace headedit
