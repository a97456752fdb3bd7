/*
 * Matches the columns of a CSV header to the fields of the list and words the result.
 * choose_columns fills a ColumnChoice in passes: the maps, then the headings from left to right,
 * then a bare name column. What an earlier pass placed stays, because take refuses a target that
 * has its column. column_summary works from the finished choice alone and needs the header it was
 * made from. Columns count from 0 in the code and from 1 in maps and messages.
 */
#include "lists/column_choice.h"

#include <algorithm>
#include <charconv>

#include "lists/list_fields.h"

namespace lists {
namespace {

using mailrun::Field;
using mailrun::kFields;

// Where the text after a label starts; a label of 14 characters or more pushes it further right.
constexpr std::size_t kLabelWidth = 14;

// The whole text has to be a number in range: with 5 columns "3" gives 2, while "0", "6", "3a" and
// an empty text give nothing.
std::optional<std::size_t> column_number(std::string_view text, std::size_t columns) {
  std::size_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || number < 1 || number > columns)
    return std::nullopt;
  return number - 1;
}

// The column a --map names: by its heading first, then by its number.
std::optional<std::size_t> mapped_column(const CsvRow& header, std::string_view column) {
  // Trying the headings first means that a column headed "2" is found by that heading, wherever it
  // stands. Of two equal headings the left one is found.
  const std::string wanted = matching_form(column);
  for (std::size_t n = 0; n < header.fields.size(); ++n)
    if (matching_form(header.fields[n]) == wanted) return n;
  return column_number(column, header.fields.size());
}

constexpr std::size_t kFirstName = static_cast<std::size_t>(Field::kFirstName);
constexpr std::size_t kLastName = static_cast<std::size_t>(Field::kLastName);

bool is_name(int target) {
  return target == static_cast<int>(kFirstName) || target == static_cast<int>(kLastName);
}

// The one column of a target other than the second address line.
std::optional<std::size_t>& slot(ColumnChoice& choice, int target) {
  // The second address line must not come here: it has a list instead of a slot, and its number
  // would be used as an index into the fields.
  return target == kFullName ? choice.full_name : choice.field[static_cast<std::size_t>(target)];
}

// Puts the column into the target: a field takes one column, the second address line several.
// False when the target has its column already.
bool take(ColumnChoice& choice, int target, std::size_t column) {
  if (target == kSecondLine) {
    choice.second_line.push_back(column);
    return true;
  }
  auto& field = slot(choice, target);
  // The first column to arrive keeps the target, so a second column with the same heading stays
  // unused and is listed as such in the summary.
  if (field) return false;
  field = column;
  return true;
}

// A bare "Name" column: the full name when the file has neither name column, else the name it
// lacks; with both (Google Contacts' "Name", "Given Name", "Family Name") it is left out.
void take_bare_name(ColumnChoice& choice, std::size_t column) {
  // Works only after all headings have been placed, since the two name fields decide what the
  // column becomes. A full name column found earlier is kept.
  auto& first = choice.field[kFirstName];
  auto& last = choice.field[kLastName];
  if (!first && !last) {
    if (!choice.full_name) choice.full_name = column;
  } else if (!last) {
    last = column;
  } else if (!first) {
    first = column;
  }
}

std::string column_text(const CsvRow& header, std::size_t column) {
  return "column " + std::to_string(column + 1) + " \"" + header.fields[column] + "\"";
}

std::string labelled(std::string_view label, const std::string& text) {
  std::string line(label);
  // Pads to the common width but leaves at least one blank: a label of 6 characters gets 8 blanks,
  // one of 20 gets one.
  line.resize(std::max(kLabelWidth, line.size() + 1), ' ');
  return line + text;
}

std::string hint(const CsvRow& header, std::size_t column, HintFor hints) {
  if (hints == HintFor::kColumnPage) return " (no field has this heading)";
  const auto suggested = target_suggested(header.fields[column]);
  const std::string field =
      suggested ? matching_form(target_heading(*suggested)) : std::string("FIELD");
  const std::string& heading = header.fields[column];
  // A column with an empty heading can't be named by it, so the suggested map uses the column's
  // number.
  const std::string name = heading.empty() ? std::to_string(column + 1) : heading;
  return " (no field has this heading; --map \"" + field + "=" + name + "\" would take it)";
}

}  // namespace

std::string heading_list() {
  std::string text;
  for (int n = 0; n < kFields; ++n) {
    if (n > 0) text += ", ";
    text += matching_form(field_heading(static_cast<Field>(n)));
  }
  return text;
}

// On failure the choice may be partly filled, so it is of use only when the result is true.
bool choose_columns(const CsvRow& header,
                    const std::vector<std::pair<std::string, std::string>>& maps,
                    ColumnChoice& choice, machine::InputError& error) {
  choice = {};
  std::vector<bool> taken(header.fields.size(), false);
  bool full_name_mapped = false;
  for (const auto& [field_text, column_text] : maps) {
    const std::string map = "--map " + field_text + "=" + column_text;
    const auto target = target_named(field_text);
    if (!target) {
      error = {0, map + ": " + field_text + " is not a field of the list (" + heading_list() +
                      ", street 2 for a second address line, or full name for the first and last "
                      "name in one column)"};
      return false;
    }
    const auto column = mapped_column(header, column_text);
    if (!column) {
      error = {0, map + ": the file has no column " + column_text};
      return false;
    }
    // A later map of the same field takes the place of an earlier one.
    if (*target != kSecondLine) slot(choice, *target).reset();
    // The reset above has emptied the slot, so take can't refuse here and its result needs no
    // check.
    take(choice, *target, *column);
    taken[*column] = true;
    full_name_mapped = full_name_mapped || *target == kFullName;
  }
  // Held back until the loop ends: a first or last name heading further right can still change
  // what a bare name column means.
  std::optional<std::size_t> bare_name;
  for (std::size_t n = 0; n < header.fields.size(); ++n) {
    const auto target = target_named(header.fields[n]);
    if (!target || taken[n]) continue;
    // Once a map has given the full name, the headings no longer fill the two names; otherwise
    // they would win over it, as a name with its own column isn't split. A name given by its own
    // map is already in place and stays.
    if (is_bare_name(header.fields[n])) {
      if (!bare_name) bare_name = n;
    } else if (!(full_name_mapped && is_name(*target)) && take(choice, *target, n)) {
      taken[n] = true;
    }
  }
  if (bare_name && !full_name_mapped) take_bare_name(choice, *bare_name);
  // A full name both names have columns for gives nothing, and is left out.
  if (choice.field[kFirstName] && choice.field[kLastName]) choice.full_name.reset();
  // A column for the second address line alone isn't enough, as it has no field of its own.
  if (!choice.full_name && std::none_of(choice.field.begin(), choice.field.end(),
                                        [](const auto& c) { return c.has_value(); })) {
    error = {header.line, "no header row: no column heading names a field of the list (" +
                              heading_list() + "); name the columns or use --map FIELD=COLUMN"};
    return false;
  }
  return true;
}

std::vector<std::string> column_summary(const CsvRow& header, const ColumnChoice& choice,
                                        HintFor hints) {
  std::vector<std::string> lines;
  // Marked while the lines are made, so that the last loop lists exactly the columns that gave
  // nothing.
  std::vector<bool> used(header.fields.size(), false);
  for (int n = 0; n < kFields; ++n) {
    const auto& column = choice.field[static_cast<std::size_t>(n)];
    const std::string_view label = field_heading(static_cast<Field>(n));
    if (column) {
      lines.push_back(labelled(label, "from " + column_text(header, *column)));
      used[*column] = true;
    } else if (choice.split_into(static_cast<Field>(n))) {
      // split_into holds only for the two names, so what isn't the last name here is the first.
      const bool last = n == static_cast<int>(kLastName);
      lines.push_back(
          labelled(label, "from " + column_text(header, *choice.full_name) +
                              (last ? ", split: its last name" : ", split: the rest of the name")));
      // Marked only when a name is really split from it: if both names have their own columns, the
      // full name column is listed as not used.
      used[*choice.full_name] = true;
    } else {
      lines.push_back(labelled(label, "empty (no column)"));
    }
  }
  if (!choice.second_line.empty()) {
    std::string from;
    for (const std::size_t column : choice.second_line) {
      // Two columns read as: from column 4 "Apt" and column 5 "Floor".
      from += (from.empty() ? "from " : " and ") + column_text(header, column);
      used[column] = true;
    }
    lines.push_back(labelled(target_heading(kSecondLine), from + ", joined onto the street"));
  }
  for (std::size_t n = 0; n < header.fields.size(); ++n) {
    if (used[n]) continue;
    std::string line = "not used: " + column_text(header, n);
    // A known heading gets no hint: a second "City" column, say, is left out because the field is
    // filled, not because its heading is unknown.
    if (!target_named(header.fields[n])) line += hint(header, n, hints);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace lists
