// The keys the terminal library decodes itself (KEY_UP, KEY_F(1), ...) as PC keys.
#pragma once

#include <optional>
#include <string_view>

#include "machine/key.h"

namespace app::terminal {

// The PC key for a curses key code; nothing for codes that stand for no PC key.
std::optional<machine::Key> pc_key_for_curses_code(int code);

// The curses code of the plain key behind a modified one. Codes above KEY_MAX are handed out at
// run time, so they are known by name: "kLFT5" (Ctrl-Left) gives KEY_LEFT.
std::optional<int> unmodified_curses_code(std::string_view key_name);

}  // namespace app::terminal
