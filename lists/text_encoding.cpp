/*
 * Finds out whether a CSV file's bytes are UTF-8 and converts them through iconv when an encoding
 * is named. The check and the conversion are separate entry points that share no state, and both
 * count lines by the same rule, so an error points to the same line either way. The iconv
 * descriptor lives in a small owner that closes it on every return path.
 */
#include "lists/text_encoding.h"

#include <iconv.h>

#include <cerrno>

#include "machine/cp437.h"

namespace lists {
namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// CR LF counts once, at its LF, and a lone CR counts by itself: "a\r\nb\rc" has two line ends and
// so three lines.
bool ends_line(std::string_view text, std::size_t at) {
  return text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'));
}

// The line a byte at `end` of the text stands on.
int line_at(std::string_view text, std::size_t end) {
  int line = 1;
  for (std::size_t at = 0; at < end && at < text.size(); ++at)
    if (ends_line(text, at)) ++line;
  return line;
}

// iconv's descriptor, closed with its object.
class Conversion {
 public:
  explicit Conversion(const std::string& from) : descriptor_(iconv_open("UTF-8", from.c_str())) {}
  ~Conversion() {
    if (ok()) iconv_close(descriptor_);
  }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;
  // iconv_open reports failure as -1 cast to its type, not as null, and such a value must not
  // reach iconv_close.
  bool ok() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return descriptor_; }

 private:
  iconv_t descriptor_;
};

}  // namespace

int first_line_not_utf8(std::string_view text) {
  int line = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // next_utf8 moves pos past the character, so its first byte is kept to test for a line end.
    const std::size_t at = pos;
    if (!machine::next_utf8(text, pos)) return line;
    if (ends_line(text, at)) ++line;
  }
  return 0;
}

std::string not_utf8_words(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark))
    return "not UTF-8 text but UTF-16 (Unicode text): add --encoding utf-16, or save the file as "
           "CSV UTF-8";
  return "not UTF-8 text: save the file as CSV UTF-8, or say what it is, as --encoding "
         "windows-1252 does for Excel's plain CSV (iso-8859-1 and the other iconv names work "
         "too)";
}

bool decode_text(std::string_view bytes, const std::string& encoding, std::string& utf8,
                 machine::InputError& error) {
  Conversion conversion(encoding);
  if (!conversion.ok()) {
    error = {0, "--encoding " + encoding +
                    ": not an encoding this system's iconv knows (iconv -l lists them)"};
    return false;
  }
  utf8.assign(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  std::size_t done = 0;
  for (;;) {
    // Worked out afresh on each pass, because the resize below may move the buffer.
    char* out = utf8.data() + done;
    std::size_t out_left = utf8.size() - done;
    const std::size_t result = iconv(conversion.get(), &in, &in_left, &out, &out_left);
    // Taken before the result is tested: iconv may convert part of the input before it stops, and
    // both the retry and the error's line depend on that count.
    done = utf8.size() - out_left;
    if (result != static_cast<std::size_t>(-1)) break;
    // Only the output is full. iconv has already moved in and in_left past what it converted, so
    // the next pass goes on from there.
    if (errno == E2BIG) {
      utf8.resize(utf8.size() * 2);
      continue;
    }
    // A byte that is no character of the encoding, or a character cut off at the end.
    error = {line_at(utf8, done), "not " + encoding + " text (a byte no character of " + encoding +
                                      " has, or a character cut off)"};
    return false;
  }
  utf8.resize(done);
  return true;
}

}  // namespace lists
