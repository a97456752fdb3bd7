// List text (code page 437) in the forms the mailing tools compare it in: one for sorting, one
// for telling whether two records are the same person or household.
#pragma once

#include <string>
#include <string_view>

namespace lists {

// For sorting: letters in capitals with their accents taken off ("Côté", "COTE" and "côte" sort
// alike), every other character as it is.
std::string sort_form(std::string_view text);

// Compares two texts of sort form with each run of digits taken as the number it writes ("2 ELM"
// before "10 ELM", "007" with "7"): below 0, 0 or above 0.
int compare_natural(std::string_view a, std::string_view b);

// For finding duplicates: the letters in capitals (accents kept: "MÜLLER" is not "MULLER"),
// blanks and punctuation left out, so that "O'Neil" is "ONEIL" and "12 Elm St." is "12ELMST".
// For a street each word is first given its one spelling (STREET and ST, AVENUE and AVE,
// APARTMENT and APT, ...), and the words of a unit (APT, SUITE, UNIT, #) are left out before its
// number.
enum class Words { kAsTheyAre, kOfAStreet };
std::string same_form(std::string_view text, Words words);

}  // namespace lists
