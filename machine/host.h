// The host side of the machine's devices: what a front end (headless or terminal) provides.
#pragma once

#include <optional>

#include "machine/key.h"

namespace machine {

// Key presses as the host delivers them. Waiting blocks without using the processor.
// How a source's letters arrive: shifted by the keys the user held, as a PC keyboard's (Caps
// Lock then gives each letter the other case), or already in the case the user sees, as a
// terminal's (its Shift and its own Caps Lock are never told apart).
enum class LetterCase { kShiftable, kAlreadyCased };

class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual LetterCase letter_case() const { return LetterCase::kShiftable; }
  // Waits for the next key. Throws Halt when no key can come any more.
  virtual Key wait() = 0;
  // At most one waiting key, without waiting.
  virtual std::optional<Key> check() = 0;
};

// Elapsed time. Never the time of day: a pause across midnight lasts as long as any other.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now_seconds() = 0;
  // Returns once now_seconds() has reached t; keys typed meanwhile stay waiting.
  virtual void sleep_until(double t) = 0;
};

// Where a tone is made audible. It must not block: the machine times tones itself.
class Bell {
 public:
  virtual ~Bell() = default;
  virtual void ring(int frequency_hz, int ticks) = 0;
};

}  // namespace machine
