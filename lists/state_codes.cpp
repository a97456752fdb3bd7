#include "lists/state_codes.h"

#include <map>

#include "machine/dos_names.h"
#include "machine/screen_library.h"

namespace lists {
namespace {

bool is_capital(const machine::Cell& cell) {
  return cell.ch >= 'A' && cell.ch <= 'Z';
}

bool is_blank(const machine::Cell& cell) {
  return cell.ch == ' ';
}

// The name of a state in the form it is matched in: capitals, no full stops, one blank between
// words ("N MARIANA ISLANDS").
std::string name_form(std::string_view name) {
  std::string form;
  for (const char ch : name) {
    if (ch == '.') continue;
    if (ch == ' ' || ch == '\t') {
      if (!form.empty() && form.back() != ' ') form += ' ';
      continue;
    }
    form += ch;
  }
  if (!form.empty() && form.back() == ' ') form.pop_back();
  return machine::dos_upper(form);
}

// The names the STATES screen shortens to fit its columns, in their full form.
struct OtherName {
  std::string_view name;
  std::string_view code;
};
constexpr OtherName kOtherNames[] = {
    {"NORTHERN MARIANA ISLANDS", "MP"},
    {"US VIRGIN ISLANDS", "VI"},
};

struct StateTable {
  std::set<std::string> codes;
  std::map<std::string, std::string> code_of_name;  // the name in name form
};

// The codes and names of the STATES screen. A code at column c: cells c and c+1 capitals, a blank
// before and after, the name's first letter after that blank, in a colour of its own; the name
// runs in that colour up to two blanks together.
StateTable read_table() {
  StateTable table;
  const machine::LibraryScreen* screen = machine::find_library_screen("STATES");
  if (screen == nullptr) return table;
  for (const auto& row : *screen->cells) {
    for (std::size_t c = 1; c + 3 < row.size(); ++c) {
      if (!(is_blank(row[c - 1]) && is_capital(row[c]) && is_capital(row[c + 1]) &&
            is_blank(row[c + 2]) && is_capital(row[c + 3]) && row[c].colour == row[c + 1].colour &&
            row[c].colour != row[c + 3].colour))
        continue;
      const std::string code{static_cast<char>(row[c].ch), static_cast<char>(row[c + 1].ch)};
      std::string name;
      for (std::size_t n = c + 3; n < row.size() && row[n].colour == row[c + 3].colour; ++n) {
        if (is_blank(row[n]) && n + 1 < row.size() && is_blank(row[n + 1])) break;
        name += static_cast<char>(row[n].ch);
      }
      table.codes.insert(code);
      table.code_of_name[name_form(name)] = code;
    }
  }
  for (const OtherName& other : kOtherNames)
    table.code_of_name[std::string(other.name)] = std::string(other.code);
  return table;
}

const StateTable& state_table() {
  static const StateTable table = read_table();
  return table;
}

}  // namespace

const std::set<std::string>& state_codes() {
  return state_table().codes;
}

std::optional<std::string> state_code_named(std::string_view name) {
  const auto& names = state_table().code_of_name;
  const auto found = names.find(name_form(name));
  if (found == names.end()) return std::nullopt;
  return found->second;
}

}  // namespace lists
