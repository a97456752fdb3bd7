// The list check: what a user wants to know of a mailing list before printing from it.
#pragma once

#include <string>
#include <vector>

#include "lists/list_reading.h"
#include "machine/dos.h"
#include "machine/failure.h"
#include "mailrun/card_layout.h"

namespace lists {

// From the address column to the normal printer width, the narrowest a card prints at: the
// characters of an address line before it breaks.
inline constexpr int kAddressRoom = mailrun::kNormalPrinterWidth - mailrun::kAddressColumn + 1;

struct CheckReport {
  bool loaded = false;             // false: MAILRUN's load would not complete
  std::vector<std::string> lines;  // the report, first line the list and its record count
};

// Reads the list as MAILRUN's load does and reports: a reading that fails, with the reason and
// the line; the record count against the records found; items after the last record; address
// lines longer than the card prints; empty last names; ZIP codes not of 5 or 9 digits; state
// codes that the STATES screen does not list.
// A reading that did not complete: the file, the line and MAILRUN's words for the failure, then
// what the reading had come to.
std::vector<std::string> failure_report(const ListReadingOutcome& outcome,
                                        const machine::DosPath& path);

CheckReport check_list(machine::Dos& dos, machine::Failures& failures,
                       const machine::DosPath& path);

}  // namespace lists
