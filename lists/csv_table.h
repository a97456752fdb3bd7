// A CSV file as rows of fields (RFC 4180: quoted fields, doubled quotes, line breaks inside
// quotes, a header row), each row with the line it starts on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/block.h"

namespace lists {

struct CsvRow {
  int line = 0;  // the line the row starts on, from 1
  std::vector<std::string> fields;
};

struct CsvTable {
  CsvRow header;
  std::vector<CsvRow> rows;  // the rows after the header
};

// Reads the bytes of a UTF-8 CSV file (a byte order mark at its start is passed over). Refuses,
// with the line, text that is not UTF-8, a stray or unterminated quote, a file without a header
// row and a row whose field count differs from the header's. Blank lines are passed over.
bool read_csv(std::string_view bytes, CsvTable& table, machine::InputError& error);

}  // namespace lists
