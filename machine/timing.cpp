#include "machine/timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace machine {
namespace {

// Whole seconds as "3", a brief pause as a decimal fraction ("0.5").
std::string seconds_text(double seconds) {
  if (seconds == std::floor(seconds)) return std::to_string(static_cast<long long>(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

}  // namespace

void Speaker::tone(int frequency_hz, int ticks) {
  log_.add("tone " + std::to_string(frequency_hz) + " " + std::to_string(ticks));
  // A tone waits for the one before it to end.
  clock_.sleep_until(busy_until_);
  bell_.ring(frequency_hz, ticks);
  busy_until_ = clock_.now_seconds() + std::max(ticks, 0) / kTicksPerSecond;
}

double Speaker::seconds_left() const {
  return std::max(0.0, busy_until_ - clock_.now_seconds());
}

void Timer::pause(double seconds) {
  log_.add("pause " + seconds_text(seconds));
  clock_.sleep_until(clock_.now_seconds() + std::max(seconds, 0.0));
}

}  // namespace machine
