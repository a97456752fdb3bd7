// MAILER keeps the common block between runs of the package where the machine has a place for
// it: the data path, the count display switch, the header and the message stay as the user left
// them.
#pragma once

#include <string>

#include "machine/machine.h"

namespace mailer {

// At each start of MAILER. The first start takes the kept block, and returns the one-line notice
// to show when there was none or it could not be read (the block then starts from the defaults);
// every later start follows a program's hand-back and keeps the block as it came back.
std::string take_or_keep_block(machine::Machine& machine);

// When the user leaves the package.
void keep_block(machine::Machine& machine);

}  // namespace mailer
