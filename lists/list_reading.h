// A mailing-list file read exactly as MAILRUN's load reads it, with what the reading met on the
// way: where each record starts, where a failed reading stopped, and items after the last record.
#pragma once

#include <string>
#include <vector>

#include "machine/dos.h"
#include "machine/failure.h"
#include "mailrun/mailing_list.h"

namespace lists {

struct ListReadingOutcome {
  bool loaded = false;
  int failure_code = 0;           // when not loaded: the failure the reading met
  int line = 0;                   // and the line it stopped on (0 when the file did not open)
  mailrun::ListReading reading;   // how far the reading came
  std::vector<int> record_lines;  // the line each record starts on, from record 1
  int items_left_over = 0;        // items after the last record, blank lines at the end aside
  int left_over_line = 0;         // the line of the first of them that is not empty
  int items_after_count = 0;      // a refused record count: the items the file holds after it
};

// Reads the list into `list` with MAILRUN's reader, on the machine's drives. Failures stop the
// reading and are reported in the outcome, whatever handler is active meanwhile.
ListReadingOutcome read_list_file(machine::Dos& dos, machine::Failures& failures,
                                  const machine::DosPath& path, mailrun::MailingList& list);

// The failure in the words of MAILRUN's error recovery: " FILE NOT FOUND ON DISK", ...
std::string failure_words(int failure_code);

}  // namespace lists
