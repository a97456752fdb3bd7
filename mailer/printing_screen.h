// MAILER's printing screen: where LPT1 leads, the alignment card and the sheet layout for lining
// up, and the picture of the last print job.
#pragma once

#include "machine/machine.h"
#include "machine/print_desk.h"

namespace mailer {

// Runs the screen on the host's printing services until the user goes back to the menu (Esc or
// the screen's last item).
void printing_screen(machine::Machine& machine, machine::PrintDesk& desk);

}  // namespace mailer
