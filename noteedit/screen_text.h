// NOTEEDIT's own texts: each written at a fixed place in an explicitly set colour.
#pragma once

#include "frame/screen_text.h"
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

using frame::set_colour;
using frame::write_at;

}  // namespace noteedit
