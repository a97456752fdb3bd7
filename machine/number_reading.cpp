#include "machine/number_reading.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace machine {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_sign(char c) {
  return c == '+' || c == '-';
}

std::size_t pass_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

std::size_t pass_digits(std::string_view text, std::size_t at) {
  while (at < text.size() && is_digit(text[at])) ++at;
  return at;
}

// The number that starts at `start`: its value and where it ends; no value when no digit stands
// there.
struct Scanned {
  std::optional<double> value;
  std::size_t end = 0;
};

Scanned scan_number(std::string_view text, std::size_t start) {
  std::size_t at = start;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && is_sign(text[at])) ++at;
  const std::size_t mantissa_start = at;
  at = pass_digits(text, at);
  bool any_digit = at > mantissa_start;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_start = ++at;
    at = pass_digits(text, at);
    any_digit = any_digit || at > fraction_start;
  }
  if (!any_digit) return {std::nullopt, start};

  std::string digits(text.substr(mantissa_start, at - mantissa_start));
  // An exponent counts only with at least one digit; "2E" is the number 2 and the letter E.
  if (at < text.size() &&
      (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    std::size_t exponent = at + 1;
    const std::size_t sign_at = exponent;
    if (exponent < text.size() && is_sign(text[exponent])) ++exponent;
    const std::size_t exponent_digits = exponent;
    exponent = pass_digits(text, exponent);
    if (exponent > exponent_digits) {
      digits += 'e';
      digits += text.substr(sign_at, exponent - sign_at);
      at = exponent;
    }
  }
  if (digits.front() == '.') digits.insert(digits.begin(), '0');

  double magnitude = 0;
  const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                            std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Too small rounds to 0; too large is the largest value the machine holds.
    const bool tiny = digits.find("e-") != std::string::npos;
    magnitude = tiny ? 0 : std::numeric_limits<double>::max();
  }
  (void)ptr;
  return {negative ? -magnitude : magnitude, at};
}

}  // namespace

double leading_number(std::string_view text) {
  return scan_number(text, pass_blanks(text, 0)).value.value_or(0);
}

std::optional<double> whole_number(std::string_view text) {
  const Scanned scanned = scan_number(text, pass_blanks(text, 0));
  if (!scanned.value || pass_blanks(text, scanned.end) != text.size()) return std::nullopt;
  return scanned.value;
}

}  // namespace machine
