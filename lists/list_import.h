// Making mailing lists from a CSV file: columns matched to the ten fields, text converted to
// code page 437, every field written so that MAILRUN's reader gives it back, and what had to be
// changed reported record by record.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/csv_table.h"
#include "machine/block.h"
#include "machine/dos.h"

namespace lists {

struct ImportRequest {
  std::string list_name;  // the list file's name, or the stem of the split lists' names
  // FIELD=COLUMN pairs: a field by any of its headings, a column by its heading or its number.
  std::vector<std::pair<std::string, std::string>> maps;
  bool split = false;  // NAME1, NAME2, ... of 500 records each
};

struct ListPart {
  std::string name;   // upper case
  std::string bytes;  // the whole list file
  int records = 0;
};

struct ImportResult {
  std::vector<ListPart> lists;
  std::vector<std::string> notes;    // one line for each change of a record's field
  std::vector<std::string> summary;  // the records written and where each field came from
};

// The list files for the CSV table. A problem of the request (a name, a --map, too many records)
// comes back with line 0, one of the CSV file with its line.
bool plan_import(const CsvTable& table, const ImportRequest& request, ImportResult& result,
                 machine::InputError& error);

// Reads the CSV bytes and plans the import.
bool plan_import(std::string_view csv_bytes, const ImportRequest& request, ImportResult& result,
                 machine::InputError& error);

// The names of the lists the import would write that the folder holds already: the user says
// whether they are to be replaced. Failures go to the machine's active handler.
std::vector<std::string> lists_already_there(machine::Dos& dos, char drive,
                                             const std::string& directory,
                                             const ImportResult& result);

// Writes each list file into the folder; a list of the same name is replaced only once its new
// file is complete. Failures go to the machine's active handler.
void write_lists(machine::Dos& dos, char drive, const std::string& directory,
                 const ImportResult& result);

}  // namespace lists
