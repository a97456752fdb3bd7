// The card-face jobs: the copies prompt, the stamp preparation and the copies loops that print
// one card face again and again.
#pragma once

#include "mailrun/state.h"

namespace mailrun {

// Shows the copies panel with the job's title and reads the copies count; "Q" or "q" leaves
// MAILRUN by the normal exit. Ends with the printing display prepared in display buffer 2.
void copies_prompt(Mailrun& program);

// The stamp columns worked out from the working stamp lines, and Caps Lock on.
void stamp_preparation(Mailrun& program);

// Prints the copies of the job's card face, showing each copy number.
void copies_loop(Mailrun& program);

// Turns Caps Lock on in the keyboard status flags byte, its other bits kept.
void caps_lock_on(Mailrun& program);

}  // namespace mailrun
