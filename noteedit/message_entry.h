// The message entry: the thirteen lines typed one after the other, then the confirmation.
#pragma once

#include <string_view>

#include "noteedit/places.h"
#include "noteedit/state.h"

namespace noteedit {

inline constexpr std::string_view kMessageScreen = "~X:S=MESSAGE/";

// Draws the entry screen afresh with the stored lines; the entry goes on at line 1.
Place message_entry(Noteedit& program);

// Takes the current message line and every line after it; a typed text replaces its line at
// once. After line 13 the confirmation follows; a command key acts at once.
Place enter_lines(Noteedit& program);

// Asks whether the lines are correct: "Y" marks the message as entered, "N" starts the entry
// again with the lines as they now stand.
Place confirmation(Noteedit& program);

}  // namespace noteedit
