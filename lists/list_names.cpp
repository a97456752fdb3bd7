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

}  // namespace lists
