// The ten fields of a mailing-list record as a spreadsheet's column headings name them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mailrun/mailing_list.h"

namespace lists {

// The field's own heading, as the export writes it: "Last name", "ZIP code", ...
std::string_view field_heading(mailrun::Field field);

// The field a column heading names, matched case-blind with blanks, hyphens, underscores, full
// stops and slashes alike ("Last_Name", "surname", "Postal code"); nothing for any other heading.
std::optional<mailrun::Field> field_named(std::string_view heading);

// A heading in the form it is matched in: lower case, words separated by one blank.
std::string matching_form(std::string_view heading);

}  // namespace lists
