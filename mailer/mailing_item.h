// MAILER's item "SORT, DE-DUPLICATE AND COUNT A MAILING": the lists of one mailing picked from the
// data path, sorted by ZIP code or by name, each group of duplicate records shown with the choice
// to keep or drop it, written as new lists, and the bundle report shown.
#pragma once

#include <string>

#include "machine/machine.h"

namespace mailer {

// Runs the page until the user has seen the bundle report or went back; gives back the line that
// says what was written ("WROTE 1234 RECORDS INTO C:\NEW1 TO C:\NEW3"), empty when nothing was.
std::string mailing_page(machine::Machine& machine);

}  // namespace mailer
