// The signals that end a list tool's run (SIGINT, SIGTERM, SIGHUP, SIGQUIT), held back while it
// reads and writes lists: they become a flag that the writing looks at before each file and
// before the files take their names, so that a run ended by one leaves no list and no unfinished
// file behind, and then ends as the signal would have.
#pragma once

namespace app {

class StopSignals {
 public:
  StopSignals();   // installs the flag handlers
  ~StopSignals();  // puts the handlers found back
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool arrived() const;
  // Puts the handlers back and ends the process by the signal that arrived, as it would have
  // without the handlers.
  [[noreturn]] void end_by_signal();
};

}  // namespace app
