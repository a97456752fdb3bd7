// Failures of the machine's devices and their delivery to the running program's active handler.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace machine {

// The failure codes the machine raises and error recovery tells apart.
namespace code {
inline constexpr int kIllegalFunctionCall = 5;  // e.g. the cursor placed outside the display
inline constexpr int kCantContinue = 17;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kDeviceIo = 57;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kDiskFull = 61;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kWriteProtected = 70;
inline constexpr int kDriveNotReady = 71;
inline constexpr int kBadDisk = 72;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace code

// What one failure carries: its code and the location number of the failing step.
struct Failure {
  int code = 0;
  int location = 0;
};

// The location number of a step: the source line of the machine call that failed. It is the
// same for the same step in every run of the same build.
inline int location_of(const std::source_location& where) {
  return static_cast<int>(where.line());
}

// The active handler of a program. on_failure either returns, which performs the failed step
// again, or throws to continue at a place of the program, abandoning the steps on the way.
class FailureHandler {
 public:
  virtual ~FailureHandler() = default;
  virtual void on_failure(const Failure& failure) = 0;
};

// Thrown when a failure is raised while no handler is installed: an internal error.
struct UnhandledFailure {
  Failure failure;
};

// The channel through which every device reports its failures.
class Failures {
 public:
  void set_handler(FailureHandler* handler) { handler_ = handler; }
  FailureHandler* handler() const { return handler_; }

  // Delivers the failure to the handler. Returns only when the handler asks for the failed step
  // to be performed again.
  void raise(int failure_code, const std::source_location& where) {
    Failure failure{failure_code, location_of(where)};
    if (handler_ == nullptr) throw UnhandledFailure{failure};
    struct Handling {
      int& depth;
      explicit Handling(int& d) : depth(d) { ++depth; }
      ~Handling() { --depth; }
    } handling{handling_};
    handler_->on_failure(failure);
  }

  // Whether a handler is dealing with a failure now (its own prompts and pauses run).
  bool handling() const { return handling_ > 0; }

 private:
  FailureHandler* handler_ = nullptr;
  int handling_ = 0;
};

// Unwinds the whole run of the machine, whatever program runs: the key script has no key left,
// or the user's session ended (a signal). Programs never catch it.
struct Halt {
  enum class Reason { kKeysExhausted, kSignal };
  Reason reason;
};

// Text meaning of a failure code, for messages of the machine itself (not the programs' texts).
std::string_view failure_meaning(int failure_code);
// The cause a failure code stands for, as the package's own screens tell a user why something
// was refused: "THE DISK IS FULL", "THE DISK IS WRITE-PROTECTED". The programs' handlers keep
// their own words.
std::string failure_cause(int failure_code);

}  // namespace machine
