// Text between UTF-8, as today's tools write it, and code page 437, the PC's character set in
// which the list files are kept. Conversions go through iconv.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace lists {

// One direction of conversion, opened once and used for every field.
class CodePageConverter {
 public:
  enum class Direction { kUtf8ToCp437, kCp437ToUtf8 };
  explicit CodePageConverter(Direction direction);
  ~CodePageConverter();
  CodePageConverter(const CodePageConverter&) = delete;
  CodePageConverter& operator=(const CodePageConverter&) = delete;

  struct Converted {
    std::string text;
    bool transliterated = false;  // a character without a glyph was given its nearest form
  };
  // Nothing when the text is not valid in the code it is converted from.
  std::optional<Converted> convert(std::string_view text);

 private:
  iconv_t descriptor_;
};

// The text in capitals, letter for letter as Unicode has them ("Müller" gives "MÜLLER", "ł"
// "Ł"), so that code page 437 then gives each letter its capital where it has one and the
// capital's nearest form where not. Text that is not UTF-8 comes back as it is.
std::string in_capitals(std::string_view utf8);

}  // namespace lists
