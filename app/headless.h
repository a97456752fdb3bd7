// The headless front end: keys from a script, a virtual clock, a silent bell.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/key_script.h"
#include "machine/event_log.h"
#include "machine/host.h"

namespace app {

// Delivers the script's keys. A read that waits takes the next key; a check that does not wait
// sees only a key typed ahead (and a Caps Lock press, which is no key). When no key is left, a read
// that waits logs "keys-exhausted" and halts the run.
class ScriptKeys : public machine::KeySource {
 public:
  explicit ScriptKeys(std::vector<ScriptKey> keys) : keys_(std::move(keys)) {}
  // The machine's event log, which gets "keys-exhausted".
  void report_to(machine::EventLog& log) { log_ = &log; }
  machine::Key wait() override;
  std::optional<machine::Key> check() override;
  bool exhausted() const { return next_ >= keys_.size(); }

 private:
  std::vector<ScriptKey> keys_;
  machine::EventLog* log_ = nullptr;
  std::size_t next_ = 0;
};

// Pauses and tones take no real time; time still moves for each of them.
class VirtualClock : public machine::Clock {
 public:
  double now_seconds() override { return now_; }
  void sleep_until(double t) override {
    if (t > now_) now_ = t;
  }

 private:
  double now_ = 0;
};

class SilentBell : public machine::Bell {
 public:
  void ring(int, int) override {}
};

}  // namespace app
