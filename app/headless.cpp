#include "app/headless.h"

#include "machine/failure.h"

namespace app {

machine::Key ScriptKeys::wait() {
  if (next_ >= keys_.size()) {
    if (log_ != nullptr) log_->add("keys-exhausted");
    throw machine::Halt{machine::Halt::Reason::kKeysExhausted};
  }
  return keys_[next_++].key;
}

std::optional<machine::Key> ScriptKeys::check() {
  // A check that does not wait sees only a key typed ahead. A Caps Lock press is taken at the
  // next read of either kind, as the PC's BIOS takes it when it is pressed.
  if (next_ < keys_.size() && (keys_[next_].ahead || keys_[next_].key.is_caps_lock()))
    return keys_[next_++].key;
  return std::nullopt;
}

}  // namespace app
