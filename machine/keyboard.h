// The PC keyboard as the programs read it, with the BIOS keyboard status flags byte.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "machine/event_log.h"
#include "machine/host.h"
#include "machine/key.h"

namespace machine {

inline constexpr int kKeyboardFlagsAddress = 1047;  // hex 0417
inline constexpr std::uint8_t kCapsLockBit = 64;

class Keyboard {
 public:
  Keyboard(KeySource& source, EventLog& log) : source_(source), log_(log) {}

  // Runs before every read of the keyboard, waiting or not.
  void before_each_read(std::function<void()> step) { before_read_ = std::move(step); }

  // Waits for a key, without using the processor. A Caps Lock press on the way flips the Caps
  // Lock bit and is no key.
  Key wait_key();
  // At most one waiting key, without waiting.
  std::optional<Key> check_key();

  std::uint8_t flags() const { return flags_; }
  // Logs "kbflags VALUE" when the byte changes.
  void set_flags(std::uint8_t value);

 private:
  // Caps Lock turns letters to the other case; from a source whose letters come already cased it
  // only raises small letters, so a capital typed there stays a capital.
  Key deliver(Key key) const;
  void flip_caps_lock();

  KeySource& source_;
  EventLog& log_;
  std::function<void()> before_read_;
  std::uint8_t flags_ = 0;
};

}  // namespace machine
