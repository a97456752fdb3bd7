// Code page 437, the PC's character set, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

// The glyph the PC shows for the byte; bytes below 32 and 127 have their PC glyphs (byte 0 a
// blank).
char32_t cp437_glyph(std::uint8_t byte);
// The byte whose glyph is that character, or nothing when code page 437 has none.
std::optional<std::uint8_t> cp437_from_unicode(char32_t code_point);

// UTF-8 helpers: append one character; read the next one at pos (advancing it), nothing when
// the text holds no valid character there (an overlong form, a surrogate half or a number past
// U+10FFFF included).
void append_utf8(std::string& out, char32_t code_point);
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& pos);

// The bytes as UTF-8 glyphs.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace machine
