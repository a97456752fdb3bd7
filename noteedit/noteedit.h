// NOTEEDIT, the message editor: the user writes, loads and saves the card message.
#pragma once

#include <string>

#include "machine/machine.h"

namespace noteedit {

// Runs NOTEEDIT on the common block of the machine until the user leaves it; returns the name
// of the program it chains to, "MAILER".
std::string run(machine::Machine& machine);

}  // namespace noteedit
