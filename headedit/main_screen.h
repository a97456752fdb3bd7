// Start-up, the main screen with its status row and data path, the menu bar and the edit
// submenu, and the way out to MAILER.
#pragma once

#include "headedit/places.h"
#include "headedit/state.h"

namespace headedit {

// Everything before the first main screen: flag defaults, base colours, the load-side handler,
// the directory prefix.
void start_up(Headedit& program);

// Draws the main screen and runs the menus until the user picks a routine; returns its place.
Place main_screen(Headedit& program);

// The exit box; MAILER follows.
Place leave(Headedit& program);

}  // namespace headedit
