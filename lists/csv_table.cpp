#include "lists/csv_table.h"

#include <csv.h>

#include "machine/cp437.h"

namespace lists {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The end of the line that starts at `from`: just past its LF, or past a CR that no LF follows.
std::size_t line_end(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '\n') return at + 1;
    if (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')) return at + 1;
  }
  return text.size();
}

// The line of the first byte that is not part of a UTF-8 character, or 0 when there is none.
int first_line_not_utf8(std::string_view text) {
  int line = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (!machine::next_utf8(text, pos)) return line;
    if (c == '\n' || (c == '\r' && (pos >= text.size() || text[pos] != '\n'))) ++line;
  }
  return 0;
}

// What the parser's callbacks build.
struct Building {
  std::vector<CsvRow> rows;
  CsvRow row;
  int row_line = 1;
};

void end_field(void* data, std::size_t size, void* building) {
  auto& b = *static_cast<Building*>(building);
  b.row.fields.emplace_back(static_cast<const char*>(data), size);
}

void end_row(int, void* building) {
  auto& b = *static_cast<Building*>(building);
  b.row.line = b.row_line;
  b.rows.push_back(std::move(b.row));
  b.row = {};
}

// libcsv's parser, freed with its object.
class Parser {
 public:
  Parser() { csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI); }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  csv_parser* get() { return &parser_; }
  // Whether the parser stands between rows: libcsv's own state 0, "row not begun".
  bool between_rows() const { return parser_.pstate == 0; }

 private:
  csv_parser parser_{};
};

// Blanks belong to their fields, as RFC 4180 says; the import decides what to do with them.
int no_blanks_are_padding(unsigned char) {
  return 0;
}

constexpr const char* kStrayQuote =
    "a stray double quote (a field with a double quote in it is quoted whole, with its double "
    "quotes doubled)";

}  // namespace

bool read_csv(std::string_view bytes, CsvTable& table, machine::InputError& error) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (const int line = first_line_not_utf8(bytes)) {
    error = {line, "not UTF-8 text (save the file as CSV UTF-8)"};
    return false;
  }

  Parser parser;
  csv_set_space_func(parser.get(), no_blanks_are_padding);
  Building building;
  int line = 1;
  // Line by line, so that a problem is known with its line and every row with its first line.
  for (std::size_t from = 0; from < bytes.size(); ++line) {
    const std::size_t to = line_end(bytes, from);
    if (parser.between_rows()) building.row_line = line;
    const std::size_t length = to - from;
    if (csv_parse(parser.get(), bytes.data() + from, length, end_field, end_row, &building) !=
        length) {
      error = {line, csv_error(parser.get()) == CSV_EPARSE ? kStrayQuote
                                                           : csv_strerror(csv_error(parser.get()))};
      return false;
    }
    from = to;
  }
  if (csv_fini(parser.get(), end_field, end_row, &building) != 0) {
    error = {building.row_line, "a quoted field has no closing double quote"};
    return false;
  }

  if (building.rows.empty()) {
    error = {1, "no header row: the file is empty"};
    return false;
  }
  table.header = std::move(building.rows.front());
  table.rows.assign(std::make_move_iterator(building.rows.begin() + 1),
                    std::make_move_iterator(building.rows.end()));
  const std::size_t columns = table.header.fields.size();
  for (const CsvRow& row : table.rows) {
    if (row.fields.size() != columns) {
      error = {row.line, "the row has " + std::to_string(row.fields.size()) +
                             " fields, the header row " + std::to_string(columns)};
      return false;
    }
  }
  return true;
}

}  // namespace lists
