// LPT1 on a printer device node: the bytes go through whole, and each way a device can fail
// reaches the program as the printer failure it is.
#include "printers/device_sink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "machine/event_log.h"
#include "machine/failure.h"
#include "tests/support/harness.h"

namespace printing_test {
namespace {

namespace code = machine::code;
// A printer that must time out does so after this; one that takes the bytes is given long
// enough for a loaded machine.
constexpr double kShortTimeoutSeconds = 0.2;
constexpr double kGenerousTimeoutSeconds = 60;

struct Abandoned {};

class Recorder : public machine::FailureHandler {
 public:
  void on_failure(const machine::Failure& failure) override {
    code = failure.code;
    throw Abandoned{};
  }
  int code = 0;
};

// Prints one line through a printer on the sink; the code it failed with, 0 when it went out.
struct Outcome {
  int code = 0;
  std::vector<std::string> log;
};
Outcome print_line(machine::PrinterSink& sink, const std::string& line) {
  machine::Failures failures;
  Recorder handler;
  failures.set_handler(&handler);
  machine::EventLog log;
  log.enable();
  {
    machine::Printer printer(sink, failures, log);
    try {
      printer.print_line(line);
      printer.end_job();
    } catch (const Abandoned&) {
    }
  }
  return {handler.code, log.lines()};
}

// A pseudo-terminal as a printer: raw, so that the bytes come out at the other end as sent.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master_);
    ::unlockpt(master_);
    name_ = ::ptsname(master_);
    // Held open, so that the settings stay while the sink opens and closes the node.
    slave_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY);
    termios settings{};
    ::tcgetattr(slave_, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(slave_, TCSANOW, &settings);
  }
  ~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
  }
  const std::string& name() const { return name_; }
  int slave() const { return slave_; }
  std::string read_available() const {
    std::string bytes;
    char buffer[4096];
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string name_;
};

TEST(DeviceSinkTest, ThePrinterGetsTheBytesAsSent) {
  PseudoTerminal printer;
  printers::DeviceSink sink(printer.name(), kGenerousTimeoutSeconds);
  const std::string card = "\x12\x0fGARDEN CLUB        ---\r\n\x12";
  EXPECT_EQ(print_line(sink, card).code, 0);
  EXPECT_EQ(printer.read_available(), card + "\r\n");
}

TEST(DeviceSinkTest, APrinterThatTakesNothingWithinTheTimeOutIs24) {
  PseudoTerminal printer;
  ::tcflow(printer.slave(), TCOOFF);  // the printer holds its output: nothing more goes in
  printers::DeviceSink sink(printer.name(), kShortTimeoutSeconds);
  const Outcome outcome = print_line(sink, std::string(200000, 'X'));
  EXPECT_EQ(outcome.code, code::kDeviceTimeout);
  EXPECT_EQ(outcome.log,
            std::vector<std::string>{"printer " + printer.name() + ": does not answer"});
  ::tcflow(printer.slave(), TCOON);
}

TEST(DeviceSinkTest, EachFailureOfTheDeviceIsItsPrinterFailure) {
  qs_test::TempDir folder;
  const auto fifo = folder.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int full_reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);

  const struct {
    const char* what;
    std::filesystem::path node;
    std::string line;
    int code;
  } cases[] = {
      {"a device out of paper", "/dev/full", "CARD", code::kOutOfPaper},
      {"no device there", folder.path() / "usb" / "lp9", "CARD", code::kDeviceFault},
      {"a pipe nobody empties", fifo, std::string(300000, 'X'), code::kDeviceTimeout},
  };
  for (const auto& each : cases) {
    printers::DeviceSink sink(each.node, kShortTimeoutSeconds);
    EXPECT_EQ(print_line(sink, each.line).code, each.code) << each.what;
  }
  ::close(full_reader);

  // A plain file is no device: it is refused, and left as it was.
  const auto plain = folder.path() / "printout";
  { std::ofstream(plain) << "EARLIER CARDS\r\n"; }
  printers::DeviceSink to_plain(plain, kShortTimeoutSeconds);
  const auto refused = print_line(to_plain, "CARD");
  EXPECT_EQ(refused.code, code::kDeviceFault);
  EXPECT_EQ(refused.log, std::vector<std::string>{"printer " + plain.string() +
                                                  ": not a device: use the printer file"});
  std::ifstream kept(plain);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "EARLIER CARDS\r\n");

  // Nobody reads the pipe any more: a broken pipe, which must not end the machine.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  printers::DeviceSink sink(fifo, kGenerousTimeoutSeconds);
  machine::Failures failures;
  Recorder handler;
  failures.set_handler(&handler);
  machine::EventLog log;
  machine::Printer printer(sink, failures, log);
  printer.print("CA");
  printer.flush();  // the job is open on the pipe
  ::close(reader);
  try {
    printer.print_line("RD");
  } catch (const Abandoned&) {
  }
  EXPECT_EQ(handler.code, code::kDeviceFault);
}

TEST(DeviceSinkTest, TheNodeIsOpenOnlyWhileAJobIs) {
  PseudoTerminal printer;
  printers::DeviceSink sink(printer.name(), kGenerousTimeoutSeconds);
  const auto open_descriptors = [] {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
      ++count;
    return count;
  };
  const int before = open_descriptors();
  sink.begin_job("MAILRUN");
  sink.send("A\r\n");
  EXPECT_EQ(open_descriptors(), before + 1);
  sink.end_job();
  EXPECT_EQ(open_descriptors(), before);
}

}  // namespace
}  // namespace printing_test
