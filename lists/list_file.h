// Writing mailing-list files that MAILRUN's reader reads back field for field.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mailrun/mailing_list.h"

namespace lists {

// What the list format could not carry of a field as it stood, and so was changed.
enum class Change {
  kBlanksTrimmed,     // leading or trailing blanks, which an unquoted item loses
  kLineBreaksJoined,  // line breaks, which end every item, became blanks
  kQuotesReplaced,    // double quotes, which end a quoted item, became apostrophes
  kEndOfFileDropped   // byte 26, which ends a DOS text file
};

struct CarriedField {
  std::string value;    // what MAILRUN's reader gives back
  std::string written;  // the item as it stands in the file
  std::vector<Change> changes;
};

// The field's item in the list file: quoted, or bare where the reader gives it back only so (a
// double quote inside); otherwise the nearest text that the reader gives back: line breaks
// joined by blanks, then double quotes made apostrophes. The reader itself judges every form.
CarriedField carry_field(std::string text);

// The item that MAILRUN's reader gives back the value from: every value it read has one (quoted,
// or bare where it holds a double quote).
std::string item_of(const std::string& value);

using Record = std::array<std::string, mailrun::kFields>;  // items as written

// The whole list file: the record count, then one line of ten comma-separated items a record.
std::string list_file_text(const std::vector<Record>& records);

}  // namespace lists
