#include "app/terminal/terminal.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/terminal/crash_restore.h"
#include "app/terminal/curses_keys.h"
#include "app/terminal/curses_screen.h"
#include "app/terminal/end_signals.h"
#include "app/terminal/key_decoder.h"
#include "app/terminal/screen_renderer.h"
#include "machine/failure.h"

namespace app::terminal {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A check that finds no key waits this long for one, so that a program polling in a loop does
// not keep a processor busy.
constexpr milliseconds kCheckWait{2};
// While a program works and only checks for keys, the screen is drawn at most this often.
constexpr milliseconds kDrawInterval{10};
// Wake-ups with standard input readable but no input at all: the terminal is gone.
constexpr int kHangUpWakeUps = 100;

// A terminal sends its letters already in the case its own Caps Lock gave them, and never the
// Caps Lock key itself; F12 stands for the PC's Caps Lock key, so that a user can turn the PC's
// Caps Lock off again after a program turned it on.
constexpr machine::Key kCapsLockKey = machine::Key::extended(134);  // F12

// The terminal's interrupt and quit keys, Ctrl-C and Ctrl-\: the terminal is in raw mode, so
// they come as characters, and they end the run as leaving the package does.
constexpr wint_t kCtrlC = 3;
constexpr wint_t kCtrlBackslash = 28;

std::optional<machine::Key> as_pc_key(std::optional<machine::Key> key) {
  if (key && *key == kCapsLockKey) return machine::Key::caps_lock();
  return key;
}

}  // namespace

struct TerminalFrontEnd::Impl {
  struct Keys : machine::KeySource {
    explicit Keys(Impl& owner) : impl(owner) {}
    // A terminal sends letters as the user sees them, Shift and its own Caps Lock applied.
    machine::LetterCase letter_case() const override { return machine::LetterCase::kAlreadyCased; }
    machine::Key wait() override { return impl.wait_key(); }
    std::optional<machine::Key> check() override { return impl.check_key(); }
    Impl& impl;
  };
  struct Time : machine::Clock {
    explicit Time(Impl& owner) : impl(owner) {}
    double now_seconds() override { return impl.now_seconds(); }
    void sleep_until(double t) override { impl.sleep_until(t); }
    Impl& impl;
  };
  struct Bell : machine::Bell {
    // A terminal cannot play a pitch or a length: one bell per tone, timed by the machine.
    void ring(int, int) override { beep(); }
  };

  Impl() { end_signals.wake_on_window_change(); }

  machine::Key wait_key();
  std::optional<machine::Key> check_key();
  double now_seconds() const;
  void sleep_until(double t);

  void read_input();
  void read_curses_key(int code, SteadyClock::time_point at);
  // Returns on input, a signal, a window change or at `until`.
  void block(std::optional<SteadyClock::time_point> until);
  void stop_if_ended() const;
  bool session_ending();
  // Stands still, showing the size notice, until the window holds 80x25; a key typed meanwhile
  // rings the bell.
  void hold_while_too_small();
  void draw();

  EndSignalWatch end_signals;  // first, so that the terminal library leaves these signals alone
  CursesScreen screen;
  CrashRestore crash_restore{screen.reset_bytes(), screen.saved_modes()};
  ScreenRenderer renderer{screen.palette(), screen.out_fd()};
  KeyDecoder decoder;
  SteadyClock::time_point started = SteadyClock::now();
  SteadyClock::time_point last_drawn{};
  bool stdin_was_readable = false;
  int empty_wake_ups = 0;
  bool hung_up = false;
  bool leave_asked = false;  // Ctrl-C or Ctrl-\ typed

  Keys keys{*this};
  Time time{*this};
  Bell bell;
};

machine::Key TerminalFrontEnd::Impl::wait_key() {
  for (;;) {
    read_input();
    stop_if_ended();
    hold_while_too_small();
    if (auto key = as_pc_key(decoder.next(SteadyClock::now()))) return *key;
    draw();
    block(decoder.settles_at());
  }
}

std::optional<machine::Key> TerminalFrontEnd::Impl::check_key() {
  read_input();
  stop_if_ended();
  hold_while_too_small();
  auto now = SteadyClock::now();
  if (auto key = as_pc_key(decoder.next(now))) return key;
  if (now - last_drawn >= kDrawInterval) draw();
  auto until = SteadyClock::now() + kCheckWait;
  if (auto settles = decoder.settles_at()) until = std::min(until, *settles);
  block(until);
  read_input();
  stop_if_ended();
  return as_pc_key(decoder.next(SteadyClock::now()));
}

double TerminalFrontEnd::Impl::now_seconds() const {
  return std::chrono::duration<double>(SteadyClock::now() - started).count();
}

void TerminalFrontEnd::Impl::sleep_until(double t) {
  const auto deadline =
      started + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(t));
  for (;;) {
    read_input();  // keys typed meanwhile stay waiting in the decoder
    stop_if_ended();
    hold_while_too_small();
    draw();
    if (SteadyClock::now() >= deadline) return;
    block(deadline);
  }
}

void TerminalFrontEnd::Impl::read_input() {
  bool got_input = false;
  wint_t ch = 0;
  int result = 0;
  // Every waiting key: the library may already hold bytes that poll() will not report again.
  while ((result = wget_wch(screen.keys(), &ch)) != ERR) {
    got_input = true;
    const auto at = SteadyClock::now();
    if (result == KEY_CODE_YES) {
      read_curses_key(static_cast<int>(ch), at);
    } else if (ch == kCtrlC || ch == kCtrlBackslash) {
      leave_asked = true;
    } else {
      decoder.character(static_cast<char32_t>(ch), at);
    }
  }
  if (got_input) {
    empty_wake_ups = 0;
  } else if (stdin_was_readable && ++empty_wake_ups >= kHangUpWakeUps) {
    hung_up = true;
  }
  stdin_was_readable = false;
}

void TerminalFrontEnd::Impl::read_curses_key(int code, SteadyClock::time_point at) {
  if (code == KEY_RESIZE) {
    renderer.window_changed();
    return;
  }
  if (code > KEY_MAX) {
    const char* name = keyname(code);
    const auto plain = name != nullptr ? unmodified_curses_code(name) : std::nullopt;
    if (!plain) return;
    code = *plain;
  }
  if (auto key = pc_key_for_curses_code(code)) decoder.key(*key, at);
}

void TerminalFrontEnd::Impl::block(std::optional<SteadyClock::time_point> until) {
  int timeout_ms = -1;
  if (until) {
    const auto left = *until - SteadyClock::now();
    timeout_ms =
        static_cast<int>(std::max<long long>(0, std::chrono::ceil<milliseconds>(left).count()));
  }
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {end_signals.wake_fd(), POLLIN, 0}};
  if (poll(watched, 2, timeout_ms) <= 0) return;
  if (watched[1].revents != 0) end_signals.drain();
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hung_up = true;
  if ((watched[0].revents & POLLIN) != 0) stdin_was_readable = true;
}

void TerminalFrontEnd::Impl::stop_if_ended() const {
  if (end_signals.arrived() || hung_up || leave_asked)
    throw machine::Halt{machine::Halt::Reason::kSignal};
}

bool TerminalFrontEnd::Impl::session_ending() {
  if (SteadyClock::now() - last_drawn >= kDrawInterval) {
    read_input();  // keys typed meanwhile stay waiting in the decoder
    draw();
  }
  return end_signals.arrived() || hung_up || leave_asked;
}

void TerminalFrontEnd::Impl::hold_while_too_small() {
  while (!renderer.window_fits()) {
    draw();
    block(std::nullopt);
    read_input();
    stop_if_ended();
    // Keys typed at the notice were typed blind: they are not taken, and the bell says so.
    bool typed = decoder.settles_at().has_value();
    while (decoder.next(SteadyClock::now())) typed = true;
    decoder.clear();
    if (typed) beep();
  }
}

void TerminalFrontEnd::Impl::draw() {
  renderer.draw();
  last_drawn = SteadyClock::now();
}

TerminalFrontEnd::TerminalFrontEnd() : impl_(std::make_unique<Impl>()) {
  impl_->draw();
}

TerminalFrontEnd::~TerminalFrontEnd() = default;

void TerminalFrontEnd::attach(const machine::Display& display) {
  impl_->renderer.show(display);
  impl_->draw();
}

machine::KeySource& TerminalFrontEnd::keys() {
  return impl_->keys;
}
machine::Clock& TerminalFrontEnd::clock() {
  return impl_->time;
}
machine::Bell& TerminalFrontEnd::bell() {
  return impl_->bell;
}

bool TerminalFrontEnd::session_ending() {
  return impl_->session_ending();
}

}  // namespace app::terminal
