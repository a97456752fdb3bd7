// The keyboard's reads and Caps Lock, the speaker's tones and the clock's pauses.
#include <gtest/gtest.h>

#include "app/headless.h"
#include "machine/failure.h"
#include "machine/keyboard.h"
#include "machine/timing.h"

namespace {

using machine::Key;

std::vector<app::ScriptKey> script(std::initializer_list<app::ScriptKey> keys) {
  return keys;
}

TEST(Keyboard, ACheckSeesOnlyKeysTypedAhead) {
  machine::EventLog log;
  log.enable();
  app::ScriptKeys keys(script({{Key::character('a')}, {Key::character('b'), true}}));
  keys.report_to(log);
  machine::Keyboard keyboard(keys, log);
  EXPECT_EQ(keyboard.check_key(), std::nullopt);
  EXPECT_EQ(keyboard.wait_key(), Key::character('a'));
  EXPECT_EQ(keyboard.check_key(), Key::character('b'));
  EXPECT_EQ(keyboard.check_key(), std::nullopt);
  try {
    keyboard.wait_key();
    FAIL() << "a read with no key left halts the run";
  } catch (const machine::Halt& halt) {
    EXPECT_EQ(halt.reason, machine::Halt::Reason::kKeysExhausted);
  }
  EXPECT_EQ(log.lines(), std::vector<std::string>{"keys-exhausted"});
}

TEST(Keyboard, CapsLockDeliversLettersInTheOtherCase) {
  machine::EventLog log;
  log.enable();
  app::ScriptKeys keys(script({{Key::character('a')},
                               {Key::character('Q')},
                               {Key::character('1')},
                               {Key::extended(35)},
                               {Key::character('z')}}));
  machine::Keyboard keyboard(keys, log);
  keyboard.set_flags(keyboard.flags() | machine::kCapsLockBit);
  keyboard.set_flags(keyboard.flags() | machine::kCapsLockBit);  // no change, no event
  EXPECT_EQ(keyboard.wait_key(), Key::character('A'));
  EXPECT_EQ(keyboard.wait_key(), Key::character('q'));
  EXPECT_EQ(keyboard.wait_key(), Key::character('1'));
  EXPECT_EQ(keyboard.wait_key(), Key::extended(35));
  keyboard.set_flags(0);
  EXPECT_EQ(keyboard.wait_key(), Key::character('z'));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"kbflags 64", "kbflags 0"}));
}

class RecordingBell : public machine::Bell {
 public:
  explicit RecordingBell(machine::Clock& clock) : clock_(clock) {}
  void ring(int hz, int ticks) override { rings.push_back({hz, ticks, clock_.now_seconds()}); }
  struct Ring {
    int hz;
    int ticks;
    double at;
  };
  std::vector<Ring> rings;

 private:
  machine::Clock& clock_;
};

TEST(Speaker, AToneWaitsForTheOneBeforeItAndTheProgramGoesOn) {
  machine::EventLog log;
  log.enable();
  app::VirtualClock clock;
  RecordingBell bell(clock);
  machine::Speaker speaker(clock, bell, log);
  speaker.tone(37, 10);
  EXPECT_DOUBLE_EQ(clock.now_seconds(), 0);  // the first tone does not hold the program
  speaker.tone(40, 20);                      // waits for the first to end
  ASSERT_EQ(bell.rings.size(), 2u);
  EXPECT_NEAR(bell.rings[1].at, 10 / 18.2, 1e-9);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"tone 37 10", "tone 40 20"}));
}

TEST(Timer, PausesMoveTheClockAndAreLogged) {
  machine::EventLog log;
  log.enable();
  app::VirtualClock clock;
  machine::Timer timer(clock, log);
  timer.pause(3);
  timer.pause(0.5);
  EXPECT_DOUBLE_EQ(clock.now_seconds(), 3.5);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"pause 3", "pause 0.5"}));
}

}  // namespace
