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

// How to read the file: the separator between fields (0: found from the header row, where the
// most of comma, semicolon and tab outside quotes stand), and the encoding of its text (empty:
// UTF-8; else an iconv name).
struct CsvOptions {
  char separator = 0;
  std::string encoding;
};

struct CsvTable {
  CsvRow header;
  std::vector<CsvRow> rows;      // the rows after the header
  char separator = ',';          // the separator the file was read with
  bool separator_found = false;  // found from the header row, not given
  std::string encoding;          // the encoding it was read from; empty for UTF-8
};

// Reads the bytes of a CSV file (a byte order mark at its start is passed over). Refuses, with
// the line, text that is not UTF-8 (or not of the encoding given), a stray or unterminated quote,
// a file without a header row and a row whose field count differs from the header's. Blank lines
// are passed over.
bool read_csv(std::string_view bytes, CsvTable& table, machine::InputError& error,
              const CsvOptions& options = {});

// The separator's name, as the summary gives it: "comma", "semicolon", "tab", or the character.
std::string separator_name(char separator);

}  // namespace lists
