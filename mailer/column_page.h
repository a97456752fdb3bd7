// MAILER's column page: for each field of the list, for the second address line that is joined
// onto the street and for the full name that gives a first or last name without a column, the
// column it comes from with its heading and the first record's value there. Up and Down choose the
// field, Left and Right its column (or none); Enter goes on with the choice, Esc goes back to the
// menu.
#pragma once

#include <string>

#include "lists/column_choice.h"
#include "lists/csv_table.h"
#include "mailer/list_page.h"

namespace mailer {

// False when the user went back to the menu. `note` is shown under the columns not used (empty
// for none).
bool choose_columns_on_page(ListPage& page, const std::string& file_name,
                            const lists::CsvTable& table, lists::ColumnChoice& choice,
                            const std::string& note);

}  // namespace mailer
