#include "app/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace app {
namespace {

constexpr std::array<int, 4> kStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previous[kStopSignals.size()];

void on_stop_signal(int signal_number) {
  g_signal = signal_number;
}

}  // namespace

StopSignals::StopSignals() {
  g_signal = 0;
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  // A read or write the signal comes in goes on: the work looks at the flag at its next step.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], nullptr, &g_previous[i]);
    // A signal the run was started to ignore (nohup, a background job) stays ignored.
    if (g_previous[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i)
    sigaction(kStopSignals[i], &g_previous[i], nullptr);
}

bool StopSignals::arrived() const {
  return g_signal != 0;
}

void StopSignals::end_by_signal() {
  const int signal_number = g_signal;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

}  // namespace app
