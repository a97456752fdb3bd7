// MAILER keeps the common block between runs of the package where the machine has a place for
// it: the data path, the count display switch, the header and the message stay as the user left
// them.
#pragma once

#include <string>
#include <vector>

#include "machine/machine.h"

namespace mailer {

// A text for MAILER's notice rows.
struct MenuNotice {
  std::string text;
  bool problem = false;  // in the colours of what went wrong; else in the menu's own
};

// At each start of MAILER. The first start takes the kept block: with one that could not be used
// it returns what was wrong and where the file went (the block then starts from the defaults),
// then whatever else the host found wrong before the start, and with none yet the welcome, which
// names drive C's folder and the samples made in it. Every later start follows a program's
// hand-back and keeps the block as it came back; a block that could not be kept is said.
std::vector<MenuNotice> take_or_keep_block(machine::Machine& machine);

// When the user leaves the package; a failure stays with the kept block for the run to report.
void keep_block(machine::Machine& machine);

}  // namespace mailer
