// The number display form: a blank (or a minus sign), the digits, a blank.
#include "machine/number_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace machine {
namespace {

// All the digits of a whole number (rounded to the nearest whole).
std::string whole_digits(double magnitude) {
  const int size = std::snprintf(nullptr, 0, "%.0f", magnitude);
  std::string digits(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(digits.data(), digits.size(), "%.0f", magnitude);
  digits.resize(static_cast<std::size_t>(size));
  return digits;
}

// A fraction rounded to seven significant digits, written without exponent, without a leading
// zero and without trailing zeros. The whole part is always shown in full: a number of seven or
// more whole digits loses its fraction instead of its digits.
std::string fraction_digits(double magnitude) {
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.6e", magnitude);  // d.dddddde±XX
  std::string significant;
  significant += scientific[0];
  significant.append(scientific + 2, 6);
  const int exponent = std::atoi(scientific + 9);
  if (exponent >= 6) return whole_digits(magnitude);
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();

  std::string whole;
  std::string fraction;
  if (exponent >= 0) {
    const auto whole_count = static_cast<std::size_t>(exponent) + 1;
    if (significant.size() <= whole_count) {
      whole = significant + std::string(whole_count - significant.size(), '0');
    } else {
      whole = significant.substr(0, whole_count);
      fraction = significant.substr(whole_count);
    }
  } else {
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
  }
  if (fraction.empty()) return whole;
  return whole + "." + fraction;
}

}  // namespace

std::string number_form(double value) {
  if (!std::isfinite(value) || value == 0) return " 0 ";
  const double magnitude = std::fabs(value);
  const std::string digits =
      magnitude == std::floor(magnitude) ? whole_digits(magnitude) : fraction_digits(magnitude);
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace machine
