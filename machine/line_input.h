// The PC's reading of one typed line at the cursor, as the programs' console prompts use it.
#pragma once

#include <cstddef>
#include <string>

#include "machine/console.h"
#include "machine/keyboard.h"

namespace machine {

inline constexpr std::size_t kLongestTypedLine = 255;

// Reads one typed line at the cursor. Every character of code 32 and above counts, blanks,
// commas and quotes included, and is echoed in the current colour; Backspace rubs out the last
// one; Enter ends the line. Other keys are passed over, and so is a character past the 255th.
// After Enter the cursor stays where the line ends, or with LineEnd::kYes goes to the start of
// the next row.
std::string line_input(Console& console, Keyboard& keyboard, LineEnd after_enter);

}  // namespace machine
