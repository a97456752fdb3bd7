// The signals that end the user's session (SIGTERM, SIGHUP, and SIGINT and SIGQUIT when sent by
// kill, since raw mode turns the keys into codes) become a flag the front end looks at, and
// wake it from poll(). Window changes wake it too.
#pragma once

namespace app::terminal {

class EndSignalWatch {
 public:
  // Installs the handlers; before the terminal library starts, so that it keeps its own away.
  EndSignalWatch();
  // Puts the handlers found at construction back.
  ~EndSignalWatch();
  EndSignalWatch(const EndSignalWatch&) = delete;
  EndSignalWatch& operator=(const EndSignalWatch&) = delete;

  // Wraps the terminal library's SIGWINCH handler so that a window change wakes poll() too.
  // Call once the library has started.
  void wake_on_window_change();

  bool arrived() const;
  // Readable once a signal arrived; read it empty with drain().
  int wake_fd() const;
  void drain() const;
};

}  // namespace app::terminal
