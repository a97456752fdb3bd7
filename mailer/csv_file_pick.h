// The CSV files of the data path, listed by the names they have on the host (long names, any
// case, as the spreadsheet saved them), numbered; one is picked by its number or with the arrow
// keys and Enter.
#pragma once

#include <optional>
#include <string>

#include "mailer/list_page.h"

namespace mailer {

// The host name of the file picked; nothing when the user went back with Esc, when there is no
// CSV file, or when the listing failed (each told on the page).
std::optional<std::string> pick_csv_file(ListPage& page);

}  // namespace mailer
