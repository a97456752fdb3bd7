// The ten fields of a mailing-list record as a spreadsheet's column headings name them, the
// second address line, which a list has no field for and the import joins onto the street, and
// the full name, which the import takes apart into the first and last name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mailrun/mailing_list.h"

namespace lists {

// What a column can go into: one of the ten fields (numbered as mailrun::Field), the second
// address line ("Apt 4", "Suite 300"), or the full name ("Ruth Abbott", "Abbott, Ruth").
inline constexpr int kSecondLine = mailrun::kFields;
inline constexpr int kFullName = mailrun::kFields + 1;
inline constexpr int kTargets = mailrun::kFields + 2;

// The target's own heading, as the export writes it: "Last name", "ZIP code", ..., "Street 2",
// "Full name".
std::string_view target_heading(int target);
std::string_view field_heading(mailrun::Field field);

// The target a column heading names, matched case-blind with blanks, hyphens, underscores, full
// stops and slashes alike ("Last_Name", "surname", "Postal code", "Address 2"); nothing for any
// other heading.
std::optional<int> target_named(std::string_view heading);
// The same for the ten fields only.
std::optional<mailrun::Field> field_named(std::string_view heading);

// Whether the heading is a bare "Name": the full name in a file with neither a first nor a last
// name column, else whichever of the two the file lacks.
bool is_bare_name(std::string_view heading);

// For a heading that names nothing: the target one of its words suggests ("Member Class" the
// class code, "Spitzname" nothing), for the hint of the --map that would take it.
std::optional<int> target_suggested(std::string_view heading);

// A heading in the form it is matched in: lower case, words separated by one blank.
std::string matching_form(std::string_view heading);

// Whether the target is written in capitals unless the case is kept: names, street, city, state
// and class codes, as postal addresses print and MAILRUN's selection compares them.
bool takes_capitals(int target);

}  // namespace lists
