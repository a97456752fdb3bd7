#include "lists/code_page.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "machine/cp437.h"

namespace lists {
namespace {

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The nearest forms of characters come from the character table of a UTF-8 locale; the "C" locale
// has hardly any. Made once, used by this thread only while a field is converted.
locale_t transliteration_locale() {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return utf8;
}

// Makes the locale the thread's own while it lives.
class ThreadLocale {
 public:
  explicit ThreadLocale(locale_t locale)
      : before_(locale != static_cast<locale_t>(0) ? uselocale(locale) : static_cast<locale_t>(0)) {
  }
  ~ThreadLocale() {
    if (before_ != static_cast<locale_t>(0)) uselocale(before_);
  }
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

 private:
  locale_t before_;
};

}  // namespace

CodePageConverter::CodePageConverter(Direction direction)
    : descriptor_(direction == Direction::kUtf8ToCp437 ? iconv_open("CP437//TRANSLIT", "UTF-8")
                                                       : iconv_open("UTF-8", "CP437")) {
  if (descriptor_ == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("this system's iconv has no code page 437");
}

CodePageConverter::~CodePageConverter() {
  iconv_close(descriptor_);
}

std::optional<CodePageConverter::Converted> CodePageConverter::convert(std::string_view text) {
  // Both codes agree on the first 128 characters.
  if (is_ascii(text)) return Converted{std::string(text), false};

  const ThreadLocale nearest_forms(transliteration_locale());
  // A buffer too small starts the conversion again in a bigger one, so that every
  // transliteration is counted.
  for (std::size_t room = text.size() * 2 + 16;; room *= 2) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    std::string out(room, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* to = out.data();
    std::size_t out_left = out.size();
    const std::size_t result = iconv(descriptor_, &in, &in_left, &to, &out_left);
    if (result == static_cast<std::size_t>(-1) && errno == E2BIG) continue;
    if (result == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - out_left);
    return Converted{std::move(out), result > 0};
  }
}

std::string in_capitals(std::string_view utf8) {
  std::string upper;
  upper.reserve(utf8.size());
  if (is_ascii(utf8)) {
    for (const char c : utf8) upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return upper;
  }
  const locale_t locale = transliteration_locale();
  for (std::size_t at = 0; at < utf8.size();) {
    const auto character = machine::next_utf8(utf8, at);
    if (!character) return std::string(utf8);
    const char32_t capital =
        locale != static_cast<locale_t>(0)
            ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(*character), locale))
            : *character;
    machine::append_utf8(upper, capital);
  }
  return upper;
}

}  // namespace lists
