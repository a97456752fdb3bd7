// Reading numbers out of typed texts and file items, the PC's one way.
#pragma once

#include <optional>
#include <string_view>

namespace machine {

// The value of the number a text begins with: blanks before it skipped, then a sign, digits, a
// decimal point with more digits, and an exponent (E or D, a sign, digits); 0 when the text
// begins with no number. A value too large for the machine is the largest it holds.
double leading_number(std::string_view text);

// The value when the whole text, blanks around it aside, is one number as leading_number reads
// it; nothing otherwise (the empty text included).
std::optional<double> whole_number(std::string_view text);

}  // namespace machine
