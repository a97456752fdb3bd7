#include "printers/device_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace printers {

using machine::printer_failure_for_errno;
using machine::PrinterSinkFailure;
namespace code = machine::code;
namespace {

using Clock = std::chrono::steady_clock;

// A device that has gone away (a pipe nobody reads) answers a write with SIGPIPE, which would
// end the whole machine: while one is held, the signal is blocked and any that came is taken
// back, so the write fails with EPIPE instead.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeHeld() {
    if (!was_pending_) {
      const timespec no_wait{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &no_wait) > 0) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t old_{};
  bool was_pending_ = false;
};

}  // namespace

DeviceSink::DeviceSink(std::filesystem::path node, double timeout_seconds)
    : node_(std::move(node)), timeout_seconds_(timeout_seconds) {}

DeviceSink::~DeviceSink() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void DeviceSink::fail(int failure_code, int error_number) const {
  const std::string why =
      error_number == ETIMEDOUT ? "does not answer" : std::string(std::strerror(error_number));
  throw PrinterSinkFailure{failure_code, node_.string() + ": " + why,
                           machine::upper_case(node_.string() + ": " + why)};
}

void DeviceSink::begin_job(std::string_view) {
  if (descriptor_ >= 0) return;
  // Not blocking: a device that does not take the bytes must not hold the machine past the
  // time-out, and opening a pipe that nobody reads fails at once instead of waiting.
  // Opened for writing only and never made: a name that is not there is no printer.
  descriptor_ = ::open(node_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor_ < 0) fail(code::kDeviceFault, errno);
  // A plain file would be written over from its start, its old tail left behind: the printer
  // file is the printer for a file.
  struct stat kind {};
  if (::fstat(descriptor_, &kind) == 0 && S_ISREG(kind.st_mode)) {
    ::close(descriptor_);
    descriptor_ = -1;
    const std::string why = "not a device: use the printer file";
    throw PrinterSinkFailure{code::kDeviceFault, node_.string() + ": " + why,
                             machine::upper_case(node_.filename().string() + ": " + why)};
  }
}

void DeviceSink::send(std::string_view bytes) {
  if (descriptor_ < 0) begin_job({});
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeout_seconds_));
  const SigpipeHeld held;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
    if (count >= 0) {
      written += static_cast<std::size_t>(count);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) fail(printer_failure_for_errno(errno), errno);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) fail(code::kDeviceTimeout, ETIMEDOUT);
    pollfd wait_for{descriptor_, POLLOUT, 0};
    const int ready = ::poll(&wait_for, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) fail(code::kDeviceFault, errno);
    if (ready == 0) fail(code::kDeviceTimeout, ETIMEDOUT);
  }
}

void DeviceSink::end_job() {
  if (descriptor_ < 0) return;
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0 && errno != EINTR) fail(printer_failure_for_errno(errno), errno);
}

}  // namespace printers
