// Turns what the terminal sends into PC key presses. Pure: the time of every input is passed in,
// so the lone-Esc window can be tested to the millisecond.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "machine/key.h"

namespace app::terminal {

class KeyDecoder {
 public:
  using Instant = std::chrono::steady_clock::time_point;
  // A letter this soon after Esc is Alt with that letter; an Esc alone for this long is Esc.
  static constexpr std::chrono::milliseconds kAltWindow{50};

  // A character as the terminal library read it (Unicode), e.g. 'a', 13, 27, U+00E9.
  void character(char32_t ch, Instant at);
  // A key the terminal library decoded itself (arrows, function keys, ...).
  void key(machine::Key key, Instant at);

  // The next complete key by `now`: a lone Esc once its window has passed.
  std::optional<machine::Key> next(Instant now);
  // When a pending Esc or an unfinished escape sequence settles; nothing when none is pending.
  std::optional<Instant> settles_at() const;
  // Forgets every key not yet taken, and any pending Esc.
  void clear();

 private:
  enum class State { kIdle, kEsc, kCsi, kSs3 };

  void settle(Instant now);     // ends a pending Esc or sequence whose window has passed
  void time_out();              // what a pending Esc or sequence means when nothing followed
  void after_esc(char32_t ch);  // the character right after Esc
  void in_csi(char32_t ch);
  void in_ss3(char32_t ch);
  void plain(char32_t ch);  // a character outside any sequence

  std::deque<machine::Key> ready_;
  State state_ = State::kIdle;
  Instant pending_since_{};
  // The parameter and intermediate bytes of a CSI sequence so far, at most kLongestSequence;
  // overlong_ when more came, which makes the sequence no key.
  static constexpr std::size_t kLongestSequence = 16;
  std::string sequence_;
  bool overlong_ = false;
};

}  // namespace app::terminal
