// HEADEDIT, the header editor: the user types, loads and saves the return address and the
// permit stamp that MAILRUN prints on the cards.
#pragma once

#include <string>

#include "machine/machine.h"

namespace headedit {

// Runs HEADEDIT on the common block of the machine until the user leaves it; returns the name
// of the program it chains to, "MAILER".
std::string run(machine::Machine& machine);

}  // namespace headedit
