// MAILER's item that makes a mailing list from a CSV file in the data path: it lists the CSV
// files, asks for the file and the name of the new list, imports it and shows the summary.
#pragma once

#include "machine/machine.h"

namespace mailer {

// Runs the import page until the user has seen its outcome or went back; the menu is then drawn
// again by the caller.
void import_list_page(machine::Machine& machine);

}  // namespace mailer
