/*
 * Builds the whole CSV text in memory, passing each heading and each field, once converted to
 * UTF-8, through append_field, which leaves the quoting to libcsv, while export_csv itself sets
 * the commas and row ends.
 */
#include "lists/list_export.h"

#include <csv.h>

#include "lists/code_page.h"
#include "lists/list_fields.h"

namespace lists {
namespace {

void append_field(std::string& csv, std::string_view text) {
  const std::size_t at = csv.size();
  // Room for the worst case, every character a quote to be doubled, plus the two enclosing quotes.
  // For a"b that is 8 bytes, of which 6 are written; the second resize cuts off the rest.
  csv.resize(at + text.size() * 2 + 2);
  const std::size_t written = csv_write(csv.data() + at, csv.size() - at, text.data(), text.size());
  csv.resize(at + written);
}

}  // namespace

std::string export_csv(const mailrun::MailingList& list) {
  CodePageConverter to_utf8(CodePageConverter::Direction::kCp437ToUtf8);
  std::string csv;
  for (int n = 0; n < mailrun::kFields; ++n) {
    if (n > 0) csv += ',';
    append_field(csv, field_heading(static_cast<mailrun::Field>(n)));
  }
  csv += "\r\n";
  const int records = static_cast<int>(list.record_count);
  for (int record = 1; record <= records; ++record) {
    for (int n = 0; n < mailrun::kFields; ++n) {
      if (n > 0) csv += ',';
      const std::string& text = list.field(static_cast<mailrun::Field>(n), record);
      // Every byte of code page 437 has its character, so the conversion cannot fail.
      const auto converted = to_utf8.convert(text);
      append_field(csv, converted ? converted->text : text);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace lists
