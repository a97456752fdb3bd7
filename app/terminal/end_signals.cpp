/*
 * Lets a poll() loop notice signals: the handlers write a byte to a pipe whose read end the loop
 * watches, and an end signal also sets a flag that draining leaves set. Pipe, flag and saved
 * handlers are process-wide, so only one watch may live at a time. SIGWINCH is wrapped in a
 * separate step, once there is a handler to wrap.
 */
#include "app/terminal/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace app::terminal {
namespace {

constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Signal handlers can reach only process-wide state.
volatile std::sig_atomic_t g_arrived = 0;
int g_wake_pipe[2] = {-1, -1};
struct sigaction g_previous_end[kEndSignals.size()];
struct sigaction g_previous_winch;
bool g_winch_wrapped = false;

void wake() {
  // The interrupted code may be about to read errno. A write that fails on a full pipe loses
  // nothing, as the pipe is already readable.
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(g_wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

void on_end_signal(int) {
  g_arrived = 1;
  wake();
}

void on_window_change(int signal_number, siginfo_t* info, void* context) {
  // SA_SIGINFO tells which handler member is valid; the earlier handler runs before the wake-up.
  if (g_previous_winch.sa_flags & SA_SIGINFO) {
    if (g_previous_winch.sa_sigaction != nullptr)
      g_previous_winch.sa_sigaction(signal_number, info, context);
  } else if (g_previous_winch.sa_handler != SIG_DFL && g_previous_winch.sa_handler != SIG_IGN) {
    g_previous_winch.sa_handler(signal_number);
  }
  wake();
}

}  // namespace

EndSignalWatch::EndSignalWatch() {
  if (pipe2(g_wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error("cannot make a pipe for signals");
  g_arrived = 0;
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    sigaction(kEndSignals[i], &action, &g_previous_end[i]);
}

EndSignalWatch::~EndSignalWatch() {
  // Handlers go back before the pipe closes, so none writes to a closed descriptor.
  if (g_winch_wrapped) sigaction(SIGWINCH, &g_previous_winch, nullptr);
  g_winch_wrapped = false;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    sigaction(kEndSignals[i], &g_previous_end[i], nullptr);
  close(g_wake_pipe[0]);
  close(g_wake_pipe[1]);
  g_wake_pipe[0] = g_wake_pipe[1] = -1;
}

void EndSignalWatch::wake_on_window_change() {
  // Wrapping twice would save on_window_change as its own predecessor and recurse without end.
  if (g_winch_wrapped) return;
  struct sigaction action {};
  action.sa_sigaction = on_window_change;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  g_winch_wrapped = sigaction(SIGWINCH, &action, &g_previous_winch) == 0;
}

bool EndSignalWatch::arrived() const {
  return g_arrived != 0;
}

int EndSignalWatch::wake_fd() const {
  return g_wake_pipe[0];
}

void EndSignalWatch::drain() const {
  char bytes[64];
  // O_NONBLOCK makes read() fail once the pipe is empty, ending the loop.
  while (read(g_wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace app::terminal
