// The list printing run: the printing screen, the walk over the records that a selection rule
// picks, a card for each, the key check between cards and the end-of-run prompt.
#pragma once

#include <array>
#include <string>

#include "mailrun/mailing_list.h"
#include "mailrun/state.h"

namespace mailrun {

struct SelectionRule {
  enum class Kind {
    kAllRecords,
    kFieldsEqual,  // one or two fields, each equal to its answer exactly
    kRange,        // record numbers first, first + 1, ... while not above last
    kOneRecord,    // one record, a number of copies in a row
  };
  Kind kind = Kind::kAllRecords;
  int field_count = 0;
  std::array<Field, 2> fields{};
  std::array<std::string, 2> answers;
  double first = 0, last = 0;     // kRange
  double record = 0, copies = 0;  // kOneRecord
};

// The four figures of the selection and printing screens from the column: the list, the free
// text memory, the record count and the data drive.
void write_figures(Mailrun& program, int column);

// Runs one list run; returns the selection screen or the normal exit.
Place list_run(Mailrun& program, const SelectionRule& rule);

}  // namespace mailrun
