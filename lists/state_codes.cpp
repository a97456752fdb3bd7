#include "lists/state_codes.h"

#include "machine/screen_library.h"

namespace lists {
namespace {

bool is_capital(const machine::Cell& cell) {
  return cell.ch >= 'A' && cell.ch <= 'Z';
}

bool is_blank(const machine::Cell& cell) {
  return cell.ch == ' ';
}

std::set<std::string> read_codes() {
  std::set<std::string> codes;
  const machine::LibraryScreen* screen = machine::find_library_screen("STATES");
  if (screen == nullptr) return codes;
  for (const auto& row : *screen->cells) {
    // A code at column c: cells c and c+1 capitals, a blank before and after, the name's first
    // letter after that blank, in a colour of its own.
    for (std::size_t c = 1; c + 3 < row.size(); ++c) {
      if (is_blank(row[c - 1]) && is_capital(row[c]) && is_capital(row[c + 1]) &&
          is_blank(row[c + 2]) && is_capital(row[c + 3]) && row[c].colour == row[c + 1].colour &&
          row[c].colour != row[c + 3].colour)
        codes.insert(std::string{static_cast<char>(row[c].ch), static_cast<char>(row[c + 1].ch)});
    }
  }
  return codes;
}

}  // namespace

const std::set<std::string>& state_codes() {
  static const std::set<std::string> codes = read_codes();
  return codes;
}

}  // namespace lists
