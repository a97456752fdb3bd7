#include "lists/list_names.h"

#include <algorithm>

#include "machine/dos.h"
#include "machine/dos_names.h"

namespace lists {

bool is_list_name(std::string_view name) {
  // Bytes above 127 are DOS name characters, but the name comes as UTF-8 on one side and in
  // code page 437 on the other: only the plain characters mean the same on both.
  const bool plain = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 128; });
  return plain && name.find('.') == std::string_view::npos && machine::is_valid_dos_name(name);
}

std::string list_file_name(std::string_view name) {
  return machine::dos_upper(name);
}

std::string list_name_refusal(std::string_view name) {
  return "the list name \"" + std::string(name) + "\" is not " + std::string(kListNameRule);
}

bool numbered_list_names(const std::string& stem, std::size_t count,
                         std::vector<std::string>& names, machine::InputError& error) {
  const std::string name = list_file_name(stem);
  const std::string last = name + std::to_string(count);
  if (!is_list_name(last)) {
    error = {0, "the last list would be " + last + ", which is not " + std::string(kListNameRule) +
                    "; choose a shorter name"};
    return false;
  }
  names.clear();
  for (std::size_t n = 1; n <= count; ++n) names.push_back(name + std::to_string(n));
  return true;
}

}  // namespace lists
