// The screen library: full 80x25 screens under their names, compiled in from screens/.
#pragma once

#include <string_view>

#include "machine/display.h"

namespace machine {

struct LibraryScreen {
  std::string_view name;
  const Grid* cells;
};

// The screen of that name, or nullptr. Names are matched exactly.
const LibraryScreen* find_library_screen(std::string_view name);

}  // namespace machine
