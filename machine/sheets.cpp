/*
 * Searches the constant sheet table by exact name, giving nullptr for an unknown one, and joins
 * its names in table order; returned pointers lead into the table itself.
 */
#include "machine/sheets.h"

#include <algorithm>

namespace machine {

const Sheet* find_sheet(std::string_view name) {
  const auto* found = std::find_if(kSheets.begin(), kSheets.end(),
                                   [&](const Sheet& sheet) { return sheet.name == name; });
  return found != kSheets.end() ? found : nullptr;
}

std::string sheet_names() {
  std::string names;
  for (const auto& sheet : kSheets) names += (names.empty() ? "" : ", ") + std::string(sheet.name);
  return names;
}

}  // namespace machine
