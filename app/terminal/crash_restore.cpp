#include "app/terminal/crash_restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

#include "machine/whole_file.h"

namespace app::terminal {
namespace {

constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Prepared in advance: a handler may only write() and tcsetattr().
char g_reset_bytes[512];
std::size_t g_reset_length = 0;
termios g_modes{};
struct sigaction g_previous[kCrashSignals.size()];

void on_crash(int signal_number, siginfo_t* info, void*) {
  // A file being written whole is cut off for good: its unfinished copy goes.
  machine::WholeFile::remove_unfinished();
  [[maybe_unused]] const auto written = write(STDOUT_FILENO, g_reset_bytes, g_reset_length);
  tcsetattr(STDIN_FILENO, TCSANOW, &g_modes);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    if (kCrashSignals[i] == signal_number) sigaction(signal_number, &g_previous[i], nullptr);
  // A fault happens again as the handler returns and reaches the previous handler with its
  // real context; a sent or raised signal has to be raised once more.
  if (info == nullptr || info->si_code <= 0 || signal_number == SIGABRT) raise(signal_number);
}

}  // namespace

CrashRestore::CrashRestore(const std::string& reset_bytes, const termios& modes) {
  g_reset_length = std::min(reset_bytes.size(), sizeof g_reset_bytes);
  std::memcpy(g_reset_bytes, reset_bytes.data(), g_reset_length);
  g_modes = modes;
  struct sigaction action {};
  action.sa_sigaction = on_crash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    sigaction(kCrashSignals[i], &action, &g_previous[i]);
}

CrashRestore::~CrashRestore() {
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    sigaction(kCrashSignals[i], &g_previous[i], nullptr);
}

}  // namespace app::terminal
