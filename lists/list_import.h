// Making mailing lists from a CSV file: columns matched to the ten fields, text converted to
// code page 437, every field written so that MAILRUN's reader gives it back, and what had to be
// changed reported record by record.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/column_choice.h"
#include "lists/csv_table.h"
#include "lists/record_maker.h"
#include "machine/block.h"
#include "machine/dos.h"
#include "machine/failure.h"

namespace lists {

struct ImportRequest {
  std::string list_name;  // the list file's name, or the stem of the split lists' names
  // FIELD=COLUMN pairs: a field by any of its headings, a column by its heading or its number.
  std::vector<std::pair<std::string, std::string>> maps;
  bool split = false;  // NAME1, NAME2, ... of 500 records each
  CsvOptions csv{};    // the separator and the encoding
  Case letter_case = Case::kCapitals;
  // The columns chosen on MAILER's column page, in place of the headings and the maps.
  std::optional<ColumnChoice> columns{};
  HintFor hints = HintFor::kCommandLine;
};

struct ListPart {
  std::string name;   // upper case
  std::string bytes;  // the whole list file
  int records = 0;
};

struct ImportResult {
  std::vector<ListPart> lists;
  std::vector<ChangeNote> notes;  // one for each changed field of a record
  // The records written, the empty rows left out, where each field came from, how it was read.
  std::vector<std::string> summary;
};

// Whether every field of the row is empty or blanks: a spreadsheet's formatted empty row, which
// gives no record and is left out, with a word in the summary.
bool is_empty_row(const CsvRow& row);
// The records the table gives: its rows less the empty ones.
std::size_t record_count(const CsvTable& table);

// The notes as the command line gives them, one line each.
std::vector<std::string> note_lines(const ImportResult& result);

// The list files for the CSV table. A problem of the request (a name, a --map, too many records)
// comes back with line 0, one of the CSV file with its line.
bool plan_import(const CsvTable& table, const ImportRequest& request, ImportResult& result,
                 machine::InputError& error);

// Reads the CSV bytes (with the request's separator and encoding) and plans the import.
bool plan_import(std::string_view csv_bytes, const ImportRequest& request, ImportResult& result,
                 machine::InputError& error);

// The names of the lists that the folder holds already of those to be written: the user says
// whether they are to be replaced. Failures go to the machine's active handler.
std::vector<std::string> lists_already_there(machine::Dos& dos, char drive,
                                             const std::string& directory,
                                             const std::vector<ListPart>& lists);

// Writes the list files all or none: each is written beside its place, then they all take their
// names together, and when any cannot, lists of those names stay as they were and nothing new is
// left. `go_on`, asked before each file and before the names are taken, may stop the writing:
// then nothing is written and the answer is false. Failures go to the machine's active handler,
// with `writing` naming the list at hand.
bool write_lists(machine::Dos& dos, char drive, const std::string& directory,
                 const std::vector<ListPart>& lists, std::string& writing,
                 const std::function<bool()>& go_on = {});

// The list check of every list written: the lines of each, and how many findings they hold.
struct WrittenCheck {
  std::vector<std::string> lines;
  int findings = 0;
};
WrittenCheck check_written(machine::Dos& dos, machine::Failures& failures, char drive,
                           const std::string& directory, const std::vector<ListPart>& lists);

}  // namespace lists
