// HEADEDIT's own texts: each written at a fixed place in an explicitly set colour.
#pragma once

#include "frame/screen_text.h"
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

using frame::set_colour;
using frame::write_at;

}  // namespace headedit
