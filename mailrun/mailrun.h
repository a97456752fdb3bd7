// MAILRUN, the printing program: runs the print job that MAILER chose (the job selector) and
// prints postcards on LPT1.
#pragma once

#include <string>

#include "machine/machine.h"

namespace mailrun {

// Runs MAILRUN on the common block of the machine until its job ends or the user leaves it;
// returns the name of the program it chains to, "MAILER".
std::string run(machine::Machine& machine);

}  // namespace mailrun
