// The terminal front end: the machine's display, keyboard, clock and speaker in a real terminal,
// on ncurses.
#pragma once

#include <memory>

#include "machine/display.h"
#include "machine/host.h"

namespace app::terminal {

class TerminalFrontEnd {
 public:
  // Takes over the terminal; the destructor (and a fatal signal, and a crash) gives it back as
  // it was.
  TerminalFrontEnd();
  ~TerminalFrontEnd();
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // The display to show; drawn whenever the program waits or pauses, and at most every few
  // milliseconds while it works.
  void attach(const machine::Display& display);

  // Wait for keys without using the processor; throw machine::Halt{kSignal} once SIGTERM or
  // SIGHUP has arrived.
  machine::KeySource& keys();
  // Real elapsed time; sleeping keeps drawing and keeps reading keys, which stay waiting.
  machine::Clock& clock();
  // Rings the terminal bell once per tone.
  machine::Bell& bell();

  // For work that reads no key for a while (a picture being drawn): takes in what was typed
  // and draws the display, both at most every few milliseconds, and says whether the session
  // is to end (a signal, the terminal gone, Ctrl-C or Ctrl-\ typed), so that the work stops.
  bool session_ending();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app::terminal
