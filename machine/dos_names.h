// DOS name rules shared by the drives: upper-casing and pattern matching.
#pragma once

#include <string>
#include <string_view>

namespace machine {

// The name as DOS stores it: letters a to z in upper case, every other byte as it is.
std::string dos_upper(std::string_view name);

// A host file name as DOS shows it: a name in UTF-8 whose every character has a code page 437
// byte becomes those bytes ("É.MSS" gives byte 144, ".MSS"); any other name is taken byte for
// byte, as a disk written by DOS itself holds it.
std::string dos_name_of_host(std::string_view host_name);
// The host name under which a file of that DOS name is created: its code page 437 bytes in
// UTF-8.
std::string host_name_of(std::string_view dos_name);

// Whether a valid DOS name matches a DOS pattern ("*.RPL", "*. ", "A?C.*"), without regard to case.
// Both are compared in the 8 + 3 form DOS keeps them in, so "?" also matches a missing character
// and "*. " matches exactly the names without an extension.
bool matches_dos_pattern(std::string_view name, std::string_view pattern);

}  // namespace machine
