// Writing mailing-list files that MAILRUN's reader reads back field for field.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mailrun/mailing_list.h"

namespace lists {

// What the list format could not carry of a field as it stood, and so was changed.
enum class Change {
  kBlanksTrimmed,    // leading or trailing blanks, which an unquoted item loses
  kQuotesReplaced,   // double quotes, which end a quoted item, became apostrophes
  kEndOfFileDropped  // byte 26, which ends a DOS text file
};

struct CarriedField {
  std::string value;    // what MAILRUN's reader gives back
  std::string written;  // the item as it stands in the file
  std::vector<Change> changes;
};

// The field's item in the list file: quoted, unless it holds a double quote that a comma or line
// break does not force into quotes; otherwise the nearest text that the reader gives back. The
// reader itself judges every form.
CarriedField carry_field(std::string text);

using Record = std::array<std::string, mailrun::kFields>;  // items as written

// The whole list file: the record count, then one line of ten comma-separated items a record.
std::string list_file_text(const std::vector<Record>& records);

}  // namespace lists
