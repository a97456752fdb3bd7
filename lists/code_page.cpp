#include "lists/code_page.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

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

}  // namespace lists
