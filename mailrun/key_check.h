// The stop-and-pause key check between cards: End stops, Esc pauses until a key is pressed.
#pragma once

#include "mailrun/state.h"

namespace mailrun {

enum class KeyCheck { kGoOn, kStop };

// Reads at most one waiting key, without waiting, into the print key buffers. End is the stop
// key; Esc shows the pause box until any key is pressed; every other key is taken and has no
// effect.
KeyCheck check_print_keys(Mailrun& program);

// Empties both print key buffers.
void clear_print_keys(Mailrun& program);

}  // namespace mailrun
