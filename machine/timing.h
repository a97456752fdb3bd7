// The PC speaker and pauses measured on the system clock.
#pragma once

#include "machine/event_log.h"
#include "machine/host.h"

namespace machine {

inline constexpr double kTicksPerSecond = 18.2;

class Speaker {
 public:
  Speaker(Clock& clock, Bell& bell, EventLog& log) : clock_(clock), bell_(bell), log_(log) {}
  // Sounds a tone; waits for the tone before it to end, then returns while this one sounds.
  // Logs "tone FREQ TICKS".
  void tone(int frequency_hz, int ticks);
  // How long the tone that sounds now still lasts, in seconds; 0 when the speaker is quiet.
  double seconds_left() const;

 private:
  Clock& clock_;
  Bell& bell_;
  EventLog& log_;
  double busy_until_ = 0;
};

class Timer {
 public:
  Timer(Clock& clock, EventLog& log) : clock_(clock), log_(log) {}
  // Waits that long in elapsed time; keys typed meanwhile stay waiting. Logs "pause SECONDS".
  void pause(double seconds);

 private:
  Clock& clock_;
  EventLog& log_;
};

}  // namespace machine
