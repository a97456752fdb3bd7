// The machine's event log: one line per event, in the order they happen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace machine {

class EventLog {
 public:
  // Events are kept only while enabled (the --log option, or a test).
  void enable() { enabled_ = true; }
  bool enabled() const { return enabled_; }
  void add(std::string line) {
    if (enabled_) lines_.push_back(std::move(line));
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  bool enabled_ = false;
  std::vector<std::string> lines_;
};

// Bytes 32 to 126 stand for themselves, except the backslash, written "\\"; every other byte is
// written "\xHH". Used by the block file and the event log alike.
std::string escape_bytes(std::string_view bytes);

}  // namespace machine
