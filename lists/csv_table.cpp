#include "lists/csv_table.h"

#include <csv.h>

#include "frame/counted.h"
#include "lists/text_encoding.h"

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

// The separator of the header row: the most frequent of comma, semicolon and tab outside quotes
// on its first line, comma when there is none.
char separator_of_header(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && (text[from] == '\r' || text[from] == '\n')) ++from;
  constexpr char kCandidates[] = {',', ';', '\t'};
  std::size_t counts[std::size(kCandidates)] = {};
  bool quoted = false;
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    for (std::size_t n = 0; n < std::size(kCandidates); ++n)
      if (c == kCandidates[n]) ++counts[n];
  }
  std::size_t best = 0;
  for (std::size_t n = 1; n < std::size(kCandidates); ++n)
    if (counts[n] > counts[best]) best = n;
  return kCandidates[best];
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

bool read_csv(std::string_view bytes, CsvTable& table, machine::InputError& error,
              const CsvOptions& options) {
  std::string decoded;
  if (!options.encoding.empty()) {
    if (!decode_text(bytes, options.encoding, decoded, error)) return false;
    bytes = decoded;
  }
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (const int line = first_line_not_utf8(bytes)) {
    error = {line, options.encoding.empty() ? not_utf8_words(bytes) : "not UTF-8 text"};
    return false;
  }
  table.encoding = options.encoding;
  table.separator_found = options.separator == 0;
  table.separator = table.separator_found ? separator_of_header(bytes) : options.separator;

  Parser parser;
  csv_set_space_func(parser.get(), no_blanks_are_padding);
  csv_set_delim(parser.get(), static_cast<unsigned char>(table.separator));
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
      error = {row.line, "the row has " + frame::counted(row.fields.size(), "field") +
                             ", the header row " + std::to_string(columns)};
      return false;
    }
  }
  return true;
}

std::string separator_name(char separator) {
  switch (separator) {
    case ',':
      return "comma";
    case ';':
      return "semicolon";
    case '\t':
      return "tab";
    default:
      return std::string("\"") + separator + "\"";
  }
}

}  // namespace lists
