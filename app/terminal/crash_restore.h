// Gives the terminal back when the process dies of a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
// SIGILL), where no destructor runs: writes the prepared reset bytes, restores the tty modes, then
// lets the signal take its course with the handler that was there before.
#pragma once

#include <termios.h>

#include <string>

namespace app::terminal {

class CrashRestore {
 public:
  CrashRestore(const std::string& reset_bytes, const termios& modes);
  ~CrashRestore();
  CrashRestore(const CrashRestore&) = delete;
  CrashRestore& operator=(const CrashRestore&) = delete;
};

}  // namespace app::terminal
