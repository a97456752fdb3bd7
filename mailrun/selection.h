// The selection screen of the list jobs: one choice key picks the records to print, flips a
// layout switch, loads another list, reviews the return address or leaves.
#pragma once

#include "mailrun/state.h"

namespace mailrun {

// Draws the selection screen, waits for a choice key and acts on it; returns where MAILRUN goes
// on (the selection screen again, the list load, the normal exit).
Place selection_screen(Mailrun& program);

}  // namespace mailrun
