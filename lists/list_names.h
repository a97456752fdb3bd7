// The names of mailing lists: what the list tools take as the name of a list to read or write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/block.h"

namespace lists {

// What a list's name must be: a name MAILRUN's load lists and its name field takes, typed the
// same on every keyboard.
inline constexpr std::string_view kListNameRule =
    "a DOS file name of 1 to 8 characters without an extension: letters A to Z, digits and "
    "! # $ % & ' ( ) - @ ^ _ ` { } ~";

// Whether the name (as given, either case) keeps the rule.
bool is_list_name(std::string_view name);

// The name as the list file has it: upper case.
std::string list_file_name(std::string_view name);

// "the list name NAME is not ..." for a name that breaks the rule.
std::string list_name_refusal(std::string_view name);

// The names of a series of lists, STEM1 to STEM<count>; false with the error when the last would
// break the rule.
bool numbered_list_names(const std::string& stem, std::size_t count,
                         std::vector<std::string>& names, machine::InputError& error);

}  // namespace lists
