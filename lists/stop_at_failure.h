// A failure handler for the list tools, which run outside the programs: the first failure stops
// the work and is caught, with its code, where the work was started.
#pragma once

#include "machine/failure.h"

namespace lists {

struct Stopped {
  machine::Failure failure;
};

// Active while it lives; the handler that was active before comes back after.
class StopAtFailure : public machine::FailureHandler {
 public:
  explicit StopAtFailure(machine::Failures& failures)
      : failures_(failures), before_(failures.handler()) {
    failures_.set_handler(this);
  }
  ~StopAtFailure() override { failures_.set_handler(before_); }
  StopAtFailure(const StopAtFailure&) = delete;
  StopAtFailure& operator=(const StopAtFailure&) = delete;
  void on_failure(const machine::Failure& failure) override { throw Stopped{failure}; }

 private:
  machine::Failures& failures_;
  machine::FailureHandler* before_;
};

}  // namespace lists
