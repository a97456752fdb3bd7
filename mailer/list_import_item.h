// MAILER's item that makes a mailing list from a CSV file in the data path: it lists the CSV
// files, asks for the encoding of one that is not UTF-8 and for the name of the new list, shows
// the column page, imports, checks what it wrote and shows the summary.
#pragma once

#include <string>

#include "machine/machine.h"

namespace mailer {

// Runs the import page until the user has seen its outcome or went back; the menu is then drawn
// again by the caller. Gives back the line that says what was done ("IMPORTED 120 RECORDS INTO
// C:\CLUB"), empty when nothing was.
std::string import_list_page(machine::Machine& machine);

}  // namespace mailer
