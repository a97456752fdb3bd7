// The screen dump: the display's characters, then their colours, then the cursor.
#pragma once

#include <string>

#include "machine/display.h"

namespace machine {

// 25 lines of 80 glyphs in UTF-8, a line "--", 25 lines of 160 colour digits (foreground,
// background per cell), then "cursor ROW COL on|off"; every line ends with a line feed.
std::string screen_dump(const Display& display);

}  // namespace machine
