/*
 * Hands a program one key per read. The before_each_read step runs once per call, Caps Lock
 * presses go into the flags byte and are skipped, and deliver sets the letter's case from that
 * byte.
 */
#include "machine/keyboard.h"

#include <string>

namespace machine {

Key Keyboard::wait_key() {
  if (before_read_) before_read_();
  Key key = source_.wait();
  while (key.is_caps_lock()) {
    flip_caps_lock();
    key = source_.wait();
  }
  return deliver(key);
}

std::optional<Key> Keyboard::check_key() {
  if (before_read_) before_read_();
  auto key = source_.check();
  while (key && key->is_caps_lock()) {
    flip_caps_lock();
    key = source_.check();
  }
  if (!key) return std::nullopt;
  return deliver(*key);
}

void Keyboard::flip_caps_lock() {
  set_flags(static_cast<std::uint8_t>(flags_ ^ kCapsLockBit));
}

void Keyboard::set_flags(std::uint8_t value) {
  if (value == flags_) return;
  flags_ = value;
  log_.add("kbflags " + std::to_string(value));
}

Key Keyboard::deliver(Key key) const {
  // With the bit set, 'a' (97) comes out as 'A' (65), while 'A' becomes 'a' only when the source
  // is kShiftable.
  if (key.is_extended() || (flags_ & kCapsLockBit) == 0) return key;
  const std::uint8_t c = key.code();
  if (c >= 'a' && c <= 'z') return Key::character(static_cast<std::uint8_t>(c - 'a' + 'A'));
  if (c >= 'A' && c <= 'Z' && source_.letter_case() == LetterCase::kShiftable)
    return Key::character(static_cast<std::uint8_t>(c - 'A' + 'a'));
  return key;
}

}  // namespace machine
