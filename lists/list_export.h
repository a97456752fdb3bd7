// A mailing list as UTF-8 CSV, for today's spreadsheets and address books.
#pragma once

#include <string>

#include "mailrun/mailing_list.h"

namespace lists {

// A header row of the ten field headings, then one row a record from 1 to the record count;
// every field quoted, rows ended by CR LF. Importing it gives back the same list file.
std::string export_csv(const mailrun::MailingList& list);

}  // namespace lists
