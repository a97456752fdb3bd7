// The alignment card: one card of corner and edge marks, with the line and column where each
// section of a list card starts, for setting the card stock in the printer. Its marks stand
// where the card layout puts the sections.
#pragma once

#include <string>

namespace mailrun {

// The card's bytes as LPT1 takes them: 33 lines ended by CR LF, the header part in condensed
// pitch like a list card's, and normal pitch at the end.
std::string alignment_card();

}  // namespace mailrun
