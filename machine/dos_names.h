// DOS name rules shared by the drives: upper-casing and pattern matching.
#pragma once

#include <string>
#include <string_view>

namespace machine {

// The name as DOS stores it: letters a to z in upper case, every other byte as it is.
std::string dos_upper(std::string_view name);

// Whether a valid DOS name matches a DOS pattern ("*.RPL", "*. ", "A?C.*"), without regard to case.
// Both are compared in the 8 + 3 form DOS keeps them in, so "?" also matches a missing character
// and "*. " matches exactly the names without an extension.
bool matches_dos_pattern(std::string_view name, std::string_view pattern);

}  // namespace machine
