// HEADEDIT's six command keys of field entry: they end the line being typed, or the file-name
// prompt of the load and save screens, and act on the editing state as it stands.
#pragma once

#include <string_view>
#include "headedit/places.h"
#include "headedit/state.h"

#include "machine/key.h"

namespace headedit {

Place act_on_command_key(Headedit& program, machine::Key key);

// The number a text held as text stands for: the value of the number it begins with, 0 for none.
int text_number(std::string_view text);

}  // namespace headedit
