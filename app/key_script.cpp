#include "app/key_script.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "machine/cp437.h"
#include "machine/event_log.h"

namespace app {
namespace {

using machine::Key;

struct NamedKey {
  std::string_view name;
  Key key;
};

// The named keys of the script, in the order they are written back.
const std::array<NamedKey, 15> kNamedKeys = {{
    {"Enter", machine::keys::kEnter},
    {"Esc", machine::keys::kEsc},
    {"BS", machine::keys::kBackspace},
    {"Tab", machine::keys::kTab},
    {"Space", machine::keys::kSpace},
    {"Up", machine::keys::kUp},
    {"Down", machine::keys::kDown},
    {"Left", machine::keys::kLeft},
    {"Right", machine::keys::kRight},
    {"Home", machine::keys::kHome},
    {"End", machine::keys::kEnd},
    {"Ins", machine::keys::kIns},
    {"Del", machine::keys::kDel},
    {"PgUp", machine::keys::kPgUp},
    {"PgDn", machine::keys::kPgDn},
}};

constexpr std::string_view kCapsLockToken = "CapsLock";

// F1 to F10 are scan codes 59 to 68; F11 and F12 are 133 and 134.
constexpr std::array<std::uint8_t, 12> kFunctionScans = {59, 60, 61, 62, 63,  64,
                                                         65, 66, 67, 68, 133, 134};

// Alt with a letter gives the scan code of the letter's key.
constexpr std::array<std::uint8_t, 26> kAltScans = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};

std::optional<int> parse_byte_number(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 255)
    return std::nullopt;
  return value;
}

// The key a token in angle brackets stands for; nothing when the token is unknown.
std::optional<Key> token_key(std::string_view token) {
  for (const auto& named : kNamedKeys)
    if (token == named.name) return named.key;
  if (token.size() >= 2 && token[0] == 'F') {
    if (auto n = parse_byte_number(token.substr(1)); n && *n >= 1 && *n <= 12)
      return Key::extended(kFunctionScans[static_cast<std::size_t>(*n - 1)]);
  }
  if (token.size() == 5 && token.substr(0, 4) == "Alt-" && token[4] >= 'A' && token[4] <= 'Z')
    return Key::extended(kAltScans[static_cast<std::size_t>(token[4] - 'A')]);
  if (token.size() > 2 && token.substr(0, 2) == "0,") {
    if (auto scan = parse_byte_number(token.substr(2)))
      return Key::extended(static_cast<std::uint8_t>(*scan));
    return std::nullopt;
  }
  if (auto code = parse_byte_number(token)) return Key::character(static_cast<std::uint8_t>(*code));
  return std::nullopt;
}

// A token as an error message shows it: escaped as in the event log, and cut to a readable
// length.
std::string shown_token(std::string_view token) {
  constexpr std::size_t kShownBytes = 40;
  if (token.size() <= kShownBytes) return machine::escape_bytes(token);
  return machine::escape_bytes(token.substr(0, kShownBytes)) + "... (" +
         std::to_string(token.size()) + " bytes)";
}

}  // namespace

bool parse_key_script(std::string_view text, std::vector<ScriptKey>& keys,
                      machine::InputError& error) {
  keys.clear();
  int line = 1;
  bool ahead = false;
  std::size_t pos = 0;
  auto add = [&](Key key) {
    keys.push_back({key, ahead});
    ahead = false;
  };
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\n' || c == '\r') {  // line ends only spread the script over lines
      if (c == '\n') ++line;
      ++pos;
      continue;
    }
    if (c == '<') {
      // A token ends on its own line: look for the line end only inside it, so a long script
      // on one line is still read in one pass.
      const std::size_t close = text.find('>', pos + 1);
      if (close == std::string_view::npos ||
          text.substr(pos + 1, close - pos - 1).find('\n') != std::string_view::npos) {
        error = {line, "'<' without a closing '>' (write <60> for the key '<')"};
        return false;
      }
      const std::string_view token = text.substr(pos + 1, close - pos - 1);
      pos = close + 1;
      if (token == "ahead") {
        ahead = true;
        continue;
      }
      if (token == kCapsLockToken) {
        // No key: an <ahead> before it still marks the key after it.
        keys.push_back({Key::caps_lock(), false});
        continue;
      }
      auto key = token_key(token);
      if (!key) {
        error = {line, "unknown key <" + shown_token(token) + ">"};
        return false;
      }
      add(*key);
      continue;
    }
    auto code_point = machine::next_utf8(text, pos);
    if (!code_point) {
      error = {line, "the script is not valid UTF-8"};
      return false;
    }
    auto byte = machine::cp437_from_unicode(*code_point);
    if (!byte) {
      error = {line, "a character that code page 437 does not have"};
      return false;
    }
    add(Key::character(*byte));
  }
  if (ahead) {
    error = {line, "<ahead> with no key after it"};
    return false;
  }
  return true;
}

std::string format_key_script(const std::vector<ScriptKey>& keys) {
  std::string out;
  for (const auto& [key, ahead] : keys) {
    if (ahead) out += "<ahead>";
    if (key.is_caps_lock()) {
      out += "<" + std::string(kCapsLockToken) + ">";
      continue;
    }
    bool named = false;
    for (const auto& entry : kNamedKeys) {
      if (entry.key == key) {
        out += "<" + std::string(entry.name) + ">";
        named = true;
        break;
      }
    }
    if (named) continue;
    if (key.is_extended()) {
      out += "<0," + std::to_string(key.scan()) + ">";
    } else if (key.code() >= 32 && key.code() < 127 && key.code() != '<') {
      out += static_cast<char>(key.code());
    } else if (key.code() >= 128) {
      // Bytes above 127 are written as their glyph, unless another byte shares it.
      const char32_t glyph = machine::cp437_glyph(key.code());
      if (machine::cp437_from_unicode(glyph) == key.code())
        machine::append_utf8(out, glyph);
      else
        out += "<" + std::to_string(key.code()) + ">";
    } else {
      out += "<" + std::to_string(key.code()) + ">";
    }
  }
  return out;
}

}  // namespace app
