#include "lists/zip_codes.h"

#include <algorithm>
#include <cctype>

namespace lists {
namespace {

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The digits of a code of `first` digits, optionally a hyphen, and `second` more; nothing when
// the text is not of that form.
std::optional<std::string> digits_of(std::string_view text, std::size_t first, std::size_t second) {
  if (second > 0 && text.size() == first + 1 + second && text[first] == '-') {
    const std::string digits =
        std::string(text.substr(0, first)) + std::string(text.substr(first + 1));
    if (all_digits(digits)) return digits;
    return std::nullopt;
  }
  if (text.size() == first + second && all_digits(text)) return std::string(text);
  return std::nullopt;
}

}  // namespace

bool is_zip_code(std::string_view zip) {
  return digits_of(zip, 5, 0) || digits_of(zip, 5, 4);
}

std::optional<std::string> zip_with_its_zero(std::string_view zip, std::string_view state_code) {
  // The states whose ZIP codes run from 01000 to 09999.
  constexpr std::string_view kZeroStates[] = {"CT", "MA", "ME", "NH", "NJ", "RI", "VT", "AE"};
  const bool zero_state = std::any_of(std::begin(kZeroStates), std::end(kZeroStates),
                                      [&](std::string_view state) { return state == state_code; });
  if (zero_state && (digits_of(zip, 4, 0) || digits_of(zip, 4, 4))) return "0" + std::string(zip);
  return std::nullopt;
}

std::optional<std::string> zip5_of(std::string_view zip) {
  if (!is_zip_code(zip)) return std::nullopt;
  return std::string(zip.substr(0, 5));
}

std::optional<std::string> plus4_of(std::string_view zip) {
  const auto digits = digits_of(zip, 5, 4);
  if (!digits) return std::nullopt;
  return digits->substr(5);
}

}  // namespace lists
