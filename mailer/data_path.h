// MAILER's data path question: the data drive letter and the data directory (slots 1 and 2).
#pragma once

#include "machine/machine.h"

namespace mailer {

// Asks on MAILER's question row, with what each answer takes on the row below it. An empty
// answer keeps the old value, Esc cancels the whole change, a letter that is no drive set up and
// a directory that is no DOS name are refused, and a directory that is not there can be made.
// The block changes only when both answers are taken; the outcome stays on the question row.
void ask_data_path(machine::Machine& machine, int row);

}  // namespace mailer
