// Which column of a CSV file goes into which field of the list: found from the headings, named
// by --map, or chosen on MAILER's column page; and the lines that say so.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lists/csv_table.h"
#include "machine/block.h"
#include "mailrun/mailing_list.h"

namespace lists {

// For each of the ten fields the column (from 0) it comes from, if any; the columns of the
// second address line, joined onto the street in their order; and the column of the full name,
// taken apart into the first and last name where those have no column of their own.
struct ColumnChoice {
  std::array<std::optional<std::size_t>, mailrun::kFields> field;
  std::vector<std::size_t> second_line;
  std::optional<std::size_t> full_name;

  // Whether the field is taken from the full name.
  bool split_into(mailrun::Field name) const {
    return full_name && !field[static_cast<std::size_t>(name)] &&
           (name == mailrun::Field::kFirstName || name == mailrun::Field::kLastName);
  }
};

// What a heading that names nothing is told to do: take it with --map, or choose it on the
// column page.
enum class HintFor { kCommandLine, kColumnPage };

// The columns by the maps first (FIELD=COLUMN: a field by any of its headings, a column by its
// heading or its number from 1), then by the headings, each column into one target at most. A
// full name given by a map gives both names unless a map gives one; a full name found by its
// heading only the name the file has no column for, and a bare "Name" heading is the full name
// only in a file without a first and a last name column. A map naming no field or no column, or
// a header naming no field at all, is refused.
bool choose_columns(const CsvRow& header,
                    const std::vector<std::pair<std::string, std::string>>& maps,
                    ColumnChoice& choice, machine::InputError& error);

// A line for each field saying where it came from ("from column 2 "Surname"", "empty (no
// column)"), the second address line's when it has one, and a line for each column left out,
// with the hint for a heading that names nothing.
std::vector<std::string> column_summary(const CsvRow& header, const ColumnChoice& choice,
                                        HintFor hints);

// The headings of the ten fields, in matching form, for messages: "last name, street, ...".
std::string heading_list();

}  // namespace lists
