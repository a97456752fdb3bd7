/*
 * Turns one CSV row into the ten items of a list record and notes what had to be changed on the
 * way. The text of each field is gathered from its column, the split full name or the second
 * address line, then put in capitals if asked, converted to code page 437, cut to length and
 * passed to carry_field. The state and then the ZIP code are corrected afterwards, since the ZIP
 * code depends on the final state. Reasons pile up by field all the while and become notes only at
 * the end.
 */
#include "lists/record_maker.h"

#include <array>

#include "lists/list_check.h"
#include "lists/list_fields.h"
#include "lists/state_codes.h"
#include "lists/zip_codes.h"
#include "machine/dos_names.h"

namespace lists {
namespace {

using mailrun::Field;
using mailrun::kFields;

constexpr std::size_t kStreet = static_cast<std::size_t>(Field::kStreet);
constexpr std::size_t kStateCode = static_cast<std::size_t>(Field::kStateCode);
constexpr std::size_t kZipCode = static_cast<std::size_t>(Field::kZipCode);

constexpr std::string_view kBlanks = " \t";

// Text of nothing but blanks comes back empty.
std::string_view without_blanks_at_end(std::string_view text) {
  const std::size_t last = text.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view without_blanks(std::string_view text) {
  text = without_blanks_at_end(text);
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// A second address line column headed by the word for a unit: a number standing alone in it gets
// that word, so that "4" in the column "Apt" reads "Apt 4" on the card and not "12 Elm St 4".
struct UnitWord {
  std::string_view heading;  // in matching form
  std::string_view word;
};
constexpr UnitWord kUnitWords[] = {
    {"apt", "Apt"}, {"apartment", "Apt"}, {"suite", "Suite"}, {"unit", "Unit"}, {"flat", "Flat"},
};

// The text must come without leading blanks, as only its first character is looked at. Under the
// heading "Apt", "4B" becomes "Apt 4B", while "Apt 4" or "Rear" stays as it is.
std::string with_unit_word(std::string_view heading, std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::string(text);
  const std::string form = matching_form(heading);
  for (const UnitWord& unit : kUnitWords)
    if (unit.heading == form) return std::string(unit.word) + " " + std::string(text);
  return std::string(text);
}

struct ChangeWords {
  Change change;
  std::string_view words;
};
constexpr ChangeWords kChangeWords[] = {
    {Change::kBlanksTrimmed, "leading or trailing blanks trimmed"},
    {Change::kLineBreaksJoined, "line breaks replaced by blanks"},
    {Change::kQuotesReplaced, "double quotes replaced by apostrophes"},
    {Change::kEndOfFileDropped, "byte 26, which ends a DOS file, dropped"},
};

// A change that has no entry in the table gives an empty text, so a new one needs its words there.
std::string_view words_of(Change change) {
  for (const ChangeWords& entry : kChangeWords)
    if (entry.change == change) return entry.words;
  return {};
}

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : std::string(between)) + part;
  return text;
}

}  // namespace

// Rows are counted from 0 and records from 1, hence the added 1.
std::string note_line(const ChangeNote& note) {
  return "line " + std::to_string(note.line) + ", record " + std::to_string(note.row + 1) + ", " +
         std::string(field_heading(static_cast<Field>(note.field))) + " \"" + note.original +
         "\": " + joined(note.reasons, "; ") + ", written as \"" + note.written + "\"";
}

RecordMaker::RecordMaker(const CsvRow& header, const ColumnChoice& choice, Case letter_case)
    : header_(header), choice_(choice), case_(letter_case) {}

// A column chosen for the field goes before the split full name. A field with neither is empty,
// which is no error.
std::string RecordMaker::field_text(const CsvRow& row, int field, const NameParts& names) const {
  const auto& column = choice_.field[static_cast<std::size_t>(field)];
  if (column) return row.fields[*column];
  if (!choice_.split_into(static_cast<Field>(field))) return {};
  return field == static_cast<int>(Field::kLastName) ? names.last : names.first;
}

// Each part is trimmed before the unit word is considered, and empty parts add no blank. " 4 "
// under "Apt" and "Rear" under another heading give "Apt 4 Rear". The chosen column numbers must
// exist in both the heading row and this row.
std::string RecordMaker::second_line_text(const CsvRow& row) const {
  std::string text;
  for (const std::size_t column : choice_.second_line) {
    const std::string part =
        with_unit_word(header_.fields[column], without_blanks(row.fields[column]));
    if (part.empty()) continue;
    text += (text.empty() ? "" : " ") + part;
  }
  return text;
}

// On failure the record and the notes are as they were before the call: both are written only in
// the last loop, after every field has been converted.
bool RecordMaker::make(const CsvRow& row, std::size_t row_index, Record& record,
                       std::vector<ChangeNote>& notes, machine::InputError& error) {
  std::array<std::string, kFields> original;  // UTF-8, as the file has it
  std::array<CarriedField, kFields> carried;
  std::array<std::vector<std::string>, kFields> reasons;
  const std::string second_line = second_line_text(row);
  const NameParts names =
      choice_.full_name ? split_full_name(row.fields[*choice_.full_name]) : NameParts{};

  for (std::size_t n = 0; n < kFields; ++n) {
    std::string text = field_text(row, static_cast<int>(n), names);
    // Only the blanks at the street's end go here, so that the second line follows after a single
    // blank. Leading ones stay in the text and are left to carry_field.
    if (n == kStreet && !second_line.empty()) {
      const std::string_view street = without_blanks_at_end(text);
      text = std::string(street) + (street.empty() ? "" : " ") + second_line;
    }
    // Kept after the lines are joined but before capitals are made, so a note shows the text of
    // the file. Capitals alone give no reason, and therefore no note.
    original[n] = text;
    if (case_ == Case::kCapitals && takes_capitals(static_cast<int>(n))) text = in_capitals(text);
    auto converted = to_cp437_.convert(text);
    if (!converted) {
      error = {row.line, "not UTF-8 text"};
      return false;
    }
    if (converted->transliterated) reasons[n].emplace_back("no code page 437 form");
    std::string value = std::move(converted->text);
    // Measured after the conversion, when a character is one byte: an e with an acute accent takes
    // two bytes in UTF-8 but one in code page 437. Cutting earlier could split a character.
    if (value.size() > kLongestField) {
      reasons[n].push_back("longer than the " + std::to_string(kLongestField) +
                           " characters a field holds (" + std::to_string(value.size()) + "), cut");
      value.resize(kLongestField);
    }
    carried[n] = carry_field(std::move(value));
    for (const Change change : carried[n].changes) reasons[n].emplace_back(words_of(change));
  }

  // A state written out ("Massachusetts") becomes its code, which the card prints beside the ZIP
  // code and MAILRUN's selection by state compares; the ZIP code's zero below goes by it.
  if (auto code = state_code_named(carried[kStateCode].value)) {
    // Carried anew, so that the value shown in a note and the written form put in the record both
    // hold the code. Reasons gathered earlier for the field stay.
    carried[kStateCode] = carry_field(std::move(*code));
    reasons[kStateCode].emplace_back("the state's name in full");
  }
  // A ZIP code that a spreadsheet kept as a number lost its leading zero: it is given back.
  if (auto zip = zip_with_its_zero(carried[kZipCode].value,
                                   machine::dos_upper(carried[kStateCode].value))) {
    // The state was raised to upper case for the lookup only; the record keeps it in the case it
    // has.
    carried[kZipCode] = carry_field(std::move(*zip));
    reasons[kZipCode].emplace_back("the leading zero a spreadsheet drops given back");
  }
  // Taken from the carried street, so trimming and cutting are already counted. A long street is
  // only reported here, not shortened, and only when a second address line was added to it.
  const std::size_t street_length = carried[kStreet].value.size();
  if (!second_line.empty() && street_length > static_cast<std::size_t>(kAddressRoom))
    reasons[kStreet].push_back("with the second address line it is " +
                               std::to_string(street_length) + " characters, and from column " +
                               std::to_string(mailrun::kAddressColumn) + " the card prints " +
                               std::to_string(kAddressRoom) + " before the line breaks");

  for (std::size_t n = 0; n < kFields; ++n) {
    // Done ahead of the test for reasons, because unchanged fields must reach the record too.
    record[n] = std::move(carried[n].written);
    if (reasons[n].empty()) continue;
    // Notes are in UTF-8 like the original text, so the value is converted back; if that fails,
    // its bytes are shown as they are.
    const auto written = to_utf8_.convert(carried[n].value);
    // One note takes all the reasons of its field, in the order the steps above gave them.
    notes.push_back({row_index, row.line, static_cast<int>(n), std::move(original[n]),
                     std::move(reasons[n]), written ? written->text : carried[n].value});
  }
  return true;
}

}  // namespace lists
