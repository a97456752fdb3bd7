// One CSV row made into a list record: each field from its column, the second address line
// joined onto the street, the first and last name without a column of their own from the full
// name, the text in code page 437 (in capitals unless the case is kept), cut to
// what a field holds and written so that MAILRUN's reader gives it back. Whatever had to change
// is noted with the row's line, the original text and what was written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lists/code_page.h"
#include "lists/column_choice.h"
#include "lists/csv_table.h"
#include "lists/full_names.h"
#include "lists/list_file.h"
#include "machine/block.h"

namespace lists {

// The longest field the import writes: far more than any card prints, and no more than a list
// should carry to the printer.
inline constexpr std::size_t kLongestField = 255;

enum class Case { kCapitals, kAsInTheFile };

// A field the import had to change, with why and what it wrote.
struct ChangeNote {
  std::size_t row = 0;   // the record, from 0 over every record the file gives
  int line = 0;          // the CSV line of the row
  int field = 0;         // numbered as mailrun::Field
  std::string original;  // UTF-8, as the file has it
  std::vector<std::string> reasons;
  std::string written;  // UTF-8, as MAILRUN's reader gives it back
};

// The note as the command line gives it: `line L, record N, FIELD "TEXT": why, written as "TEXT"`.
std::string note_line(const ChangeNote& note);

class RecordMaker {
 public:
  RecordMaker(const CsvRow& header, const ColumnChoice& choice, Case letter_case);

  // The record of the row (`row_index` counts records from 0 over the whole file). A note is
  // added for each field that changed. False, with the row's line, only for text that is not UTF-8.
  bool make(const CsvRow& row, std::size_t row_index, Record& record,
            std::vector<ChangeNote>& notes, machine::InputError& error);

 private:
  std::string field_text(const CsvRow& row, int field, const NameParts& names) const;
  std::string second_line_text(const CsvRow& row) const;

  const CsvRow& header_;
  const ColumnChoice& choice_;
  Case case_;
  CodePageConverter to_cp437_{CodePageConverter::Direction::kUtf8ToCp437};
  CodePageConverter to_utf8_{CodePageConverter::Direction::kCp437ToUtf8};
};

}  // namespace lists
