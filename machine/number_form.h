// The number display form: a blank (or a minus sign), the digits, a blank.
#pragma once

#include <string>

namespace machine {

// 1 gives " 1 ", -3 "-3 ", 0.5 " .5 "; a whole number shows all its digits, a fraction at most
// seven significant digits and no leading zero.
std::string number_form(double value);

}  // namespace machine
