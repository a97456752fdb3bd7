#include "app/terminal/key_decoder.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "machine/cp437.h"

namespace app::terminal {
namespace {

using machine::Key;
namespace keys = machine::keys;

constexpr char32_t kEscape = 27;
constexpr Key kBackTab = Key::extended(15);

// Alt with a letter or digit: the PC's scan code of that key.
std::optional<Key> alt_key(char32_t ch) {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kRows = {{
      {"qwertyuiop", 16},
      {"asdfghjkl", 30},
      {"zxcvbnm", 44},
      {"1234567890", 120},
  }};
  if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
  if (ch >= 128) return std::nullopt;
  const char c = static_cast<char>(ch);
  for (const auto& [row, first_scan] : kRows) {
    const auto at = row.find(c);
    if (at != std::string_view::npos)
      return Key::extended(static_cast<std::uint8_t>(first_scan + static_cast<int>(at)));
  }
  return std::nullopt;
}

// The function keys F1..F12 by number.
constexpr Key function_key(int number) {
  return Key::extended(static_cast<std::uint8_t>(number <= 10 ? 58 + number : 122 + number));
}

// The keys that final bytes name in both CSI and SS3 sequences (ESC [ A, ESC O A ...).
constexpr std::array<std::pair<char32_t, Key>, 10> kFinalBytes = {{
    {'A', keys::kUp},
    {'B', keys::kDown},
    {'C', keys::kRight},
    {'D', keys::kLeft},
    {'H', keys::kHome},
    {'F', keys::kEnd},
    {'P', function_key(1)},
    {'Q', function_key(2)},
    {'R', function_key(3)},
    {'S', function_key(4)},
}};

// ESC [ n ~, by n.
constexpr std::array<std::pair<int, Key>, 20> kTildeNumbers = {{
    {1, keys::kHome},      {7, keys::kHome},       {2, keys::kIns},        {3, keys::kDel},
    {4, keys::kEnd},       {8, keys::kEnd},        {5, keys::kPgUp},       {6, keys::kPgDn},
    {11, function_key(1)}, {12, function_key(2)},  {13, function_key(3)},  {14, function_key(4)},
    {15, function_key(5)}, {17, function_key(6)},  {18, function_key(7)},  {19, function_key(8)},
    {20, function_key(9)}, {21, function_key(10)}, {23, function_key(11)}, {24, function_key(12)},
}};

template <typename Table, typename Code>
std::optional<Key> look_up(const Table& table, Code code) {
  for (const auto& [entry, key] : table)
    if (entry == code) return key;
  return std::nullopt;
}

// The first number of a CSI parameter string ("1;5" gives 1); modifiers are not told apart.
// A number of more digits than any key's is no key's number.
std::optional<int> first_parameter(std::string_view parameters) {
  constexpr std::size_t kMostDigits = 4;
  int n = 0;
  std::size_t digits = 0;
  for (char c : parameters) {
    if (c < '0' || c > '9') break;
    if (++digits > kMostDigits) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void KeyDecoder::character(char32_t ch, Instant at) {
  settle(at);
  switch (state_) {
    case State::kIdle:
      plain(ch);
      break;
    case State::kEsc:
      after_esc(ch);
      break;
    case State::kCsi:
      in_csi(ch);
      break;
    case State::kSs3:
      in_ss3(ch);
      break;
  }
  if (state_ != State::kIdle) pending_since_ = at;
}

void KeyDecoder::key(Key key, Instant at) {
  settle(at);
  if (state_ != State::kIdle) time_out();
  ready_.push_back(key);
}

std::optional<Key> KeyDecoder::next(Instant now) {
  settle(now);
  if (ready_.empty()) return std::nullopt;
  const Key key = ready_.front();
  ready_.pop_front();
  return key;
}

std::optional<KeyDecoder::Instant> KeyDecoder::settles_at() const {
  if (state_ == State::kIdle) return std::nullopt;
  return pending_since_ + kAltWindow;
}

void KeyDecoder::clear() {
  ready_.clear();
  state_ = State::kIdle;
  sequence_.clear();
  overlong_ = false;
}

void KeyDecoder::settle(Instant now) {
  if (state_ != State::kIdle && now - pending_since_ >= kAltWindow) time_out();
}

void KeyDecoder::time_out() {
  switch (state_) {
    case State::kEsc:
      ready_.push_back(keys::kEsc);
      break;
    case State::kSs3:  // ESC O alone is Alt-O
      ready_.push_back(*alt_key('o'));
      break;
    case State::kCsi:
      // ESC [ alone was Esc and "["; a broken sequence is dropped.
      if (sequence_.empty()) {
        ready_.push_back(keys::kEsc);
        ready_.push_back(Key::character('['));
      }
      break;
    case State::kIdle:
      break;
  }
  state_ = State::kIdle;
  sequence_.clear();
  overlong_ = false;
}

void KeyDecoder::after_esc(char32_t ch) {
  state_ = State::kIdle;
  if (ch == '[') {
    state_ = State::kCsi;
  } else if (ch == 'O') {
    state_ = State::kSs3;
  } else if (auto alt = alt_key(ch)) {
    ready_.push_back(*alt);
  } else {
    // Esc and then a key of its own; a second Esc may start something new.
    ready_.push_back(keys::kEsc);
    plain(ch);
  }
}

void KeyDecoder::in_csi(char32_t ch) {
  if (ch >= 0x20 && ch <= 0x3F) {  // parameter and intermediate bytes
    // No key's sequence is this long: the rest is read to its final byte and dropped.
    if (sequence_.size() < kLongestSequence)
      sequence_ += static_cast<char>(ch);
    else
      overlong_ = true;
    return;
  }
  const bool started = !sequence_.empty();
  const bool overlong = std::exchange(overlong_, false);
  std::optional<Key> key;
  if (overlong) {
    // no key
  } else if (ch == '~') {
    if (const auto number = first_parameter(sequence_)) key = look_up(kTildeNumbers, *number);
  } else if (ch == 'Z') {
    key = kBackTab;
  } else {
    key = look_up(kFinalBytes, ch);
  }
  state_ = State::kIdle;
  sequence_.clear();
  if (key) {
    ready_.push_back(*key);
  } else if (!started && (ch < 0x40 || ch > 0x7E)) {
    // Not a sequence after all: Esc, "[" and this character were typed.
    ready_.push_back(keys::kEsc);
    ready_.push_back(Key::character('['));
    plain(ch);
  }
  // Any other complete sequence names a key the PC does not have: dropped.
}

void KeyDecoder::in_ss3(char32_t ch) {
  state_ = State::kIdle;
  if (auto key = look_up(kFinalBytes, ch)) {
    ready_.push_back(*key);
  } else if (ch == 'M') {  // the keypad's Enter
    ready_.push_back(keys::kEnter);
  } else if (ch >= 'p' && ch <= 'y') {  // keypad digits in application mode
    ready_.push_back(Key::character(static_cast<std::uint8_t>('0' + (ch - 'p'))));
  } else {
    ready_.push_back(*alt_key('o'));
    plain(ch);
  }
}

void KeyDecoder::plain(char32_t ch) {
  if (ch == kEscape) {
    state_ = State::kEsc;
  } else if (ch == '\r' || ch == '\n') {
    ready_.push_back(keys::kEnter);  // whichever the terminal sends for Enter
  } else if (ch == 127) {
    ready_.push_back(keys::kBackspace);  // most terminals send DEL for Backspace
  } else if (ch == 0) {
    ready_.push_back(Key::extended(3));  // Ctrl-@, as the PC gives it
  } else if (auto byte = machine::cp437_from_unicode(ch)) {
    ready_.push_back(Key::character(*byte));
  }
  // A character code page 437 lacks is refused quietly.
}

}  // namespace app::terminal
