// Start-up, the message menu and the hand-back to MAILER.
#pragma once

#include "noteedit/places.h"
#include "noteedit/state.h"

namespace noteedit {

// Once per run, before the first screen: the message flags get their defaults.
void start_up(Noteedit& program);

// Draws the menu afresh with item 1 highlighted, moves the highlight with Up and Down and
// returns the place of the item chosen with Enter.
Place message_menu(Noteedit& program);

// Writes the exit box at row 1, column 1; the program then chains to MAILER.
Place hand_back(Noteedit& program);

}  // namespace noteedit
