// Colours of the PC text palette.
#pragma once

#include <cstdint>
#include <string_view>

namespace machine {

// A cell colour: foreground 0-15 (16 added makes it blink) and background 0-15.
struct Colour {
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  constexpr bool operator==(const Colour&) const = default;
  constexpr bool blinking() const { return fg >= 16; }
};

// The two-character cell code of the screen dump and the event log: "E0" is yellow on black,
// "G7" black on white, blinking.
inline std::string_view kForegroundDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
inline std::string_view kBackgroundDigits = "0123456789ABCDEF";

}  // namespace machine
