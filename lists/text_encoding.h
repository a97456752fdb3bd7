// The text of a CSV file as UTF-8: as it is when it is UTF-8, else converted through iconv from
// the encoding the user names (windows-1252 for Excel's plain "CSV", iso-8859-1, utf-16, ...).
#pragma once

#include <string>
#include <string_view>

#include "machine/block.h"

namespace lists {

// The line (from 1) of the first byte that is not part of a UTF-8 character, or 0 when every
// byte is.
int first_line_not_utf8(std::string_view text);

// Why the text is refused when it is not UTF-8, with the encoding that would read it: "not UTF-8
// text ... --encoding windows-1252".
std::string not_utf8_words(std::string_view bytes);

// The bytes converted from the encoding to UTF-8. False with the error: an encoding iconv does
// not know (line 0), or the line of the first byte that is not text in that encoding.
bool decode_text(std::string_view bytes, const std::string& encoding, std::string& utf8,
                 machine::InputError& error);

}  // namespace lists
