// The printer: columns, the width break, spaces to a column, line-by-line delivery and faults.
#include "machine/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "machine/dos.h"
#include "tests/machine/failure_recorder.h"

namespace machine_test {
namespace {

using machine::Printer;
namespace code = machine::code;

// Keeps every send as it came; can fail the next sends with a code.
class RecordingSink : public machine::PrinterSink {
 public:
  void send(std::string_view bytes) override {
    if (failures_left > 0) {
      --failures_left;
      throw machine::PrinterSinkFailure{failure_code};
    }
    sends.emplace_back(bytes);
  }
  std::string bytes() const {
    std::string all;
    for (const auto& send : sends) all += send;
    return all;
  }

  std::vector<std::string> sends;
  int failures_left = 0;
  int failure_code = 0;
};

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest() { log.enable(); }

  RecordingSink sink;
  machine::Failures failures;
  FailureRecorder handler{failures};
  machine::EventLog log;
  Printer printer{sink, failures, log};
};

const std::string kCrLf = "\r\n";
const std::string kCondensed = "\x0f";
const std::string kNormal = "\x12";

TEST_F(PrinterTest, ALineThatFillsTheWidthGetsNoExtraLine) {
  printer.print(std::string(80, 'X'));
  EXPECT_EQ(printer.column(), 81);
  printer.end_line();
  EXPECT_EQ(sink.bytes(), std::string(80, 'X') + kCrLf);
  EXPECT_EQ(printer.column(), 1);
}

TEST_F(PrinterTest, TheCharacterPastTheWidthStartsTheNextLine) {
  printer.print(std::string(79, 'X'));
  printer.print("YZ");
  printer.end_line();
  EXPECT_EQ(sink.sends,
            (std::vector<std::string>{std::string(79, 'X') + "Y" + kCrLf, "Z" + kCrLf}));
}

TEST_F(PrinterTest, PitchBytesTakeNoColumn) {
  printer.print(kNormal + kCondensed + std::string(80, 'X') + kNormal);
  EXPECT_EQ(printer.column(), 81);
  printer.end_line();
  EXPECT_EQ(sink.bytes(), kNormal + kCondensed + std::string(80, 'X') + kNormal + kCrLf);
}

TEST_F(PrinterTest, WidthIsSetAndLogged) {
  printer.set_width(132);
  EXPECT_EQ(printer.width(), 132);
  printer.print(std::string(132, 'X'));
  printer.end_line();
  printer.set_width(80);
  EXPECT_EQ(sink.bytes(), std::string(132, 'X') + kCrLf);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"width 132", "width 80"}));
}

TEST_F(PrinterTest, SpacesToAColumn) {
  printer.spaces_to(6);
  EXPECT_EQ(printer.column(), 6);
  printer.print("M1");
  printer.spaces_to(8);  // exactly there: nothing
  printer.print("|");
  printer.spaces_to(5);  // past it: a new line filled up to the column
  printer.print("A");
  printer.end_line();
  EXPECT_EQ(sink.sends, (std::vector<std::string>{"     M1|" + kCrLf, "    A" + kCrLf}));
}

TEST_F(PrinterTest, SpacesToAColumnAfterControlBytes) {
  printer.set_width(132);
  printer.print(kCondensed + "RETURN");
  printer.spaces_to(100);
  printer.print("|");
  printer.spaces_to(101);
  printer.print(std::string(19, 'S'));
  printer.spaces_to(120);
  printer.print("|");
  printer.end_line();
  EXPECT_EQ(sink.bytes(), kCondensed + "RETURN" + std::string(93, ' ') + "|" +
                              std::string(19, 'S') + "|" + kCrLf);
}

TEST_F(PrinterTest, SpacesToAColumnOnAFullLine) {
  printer.print(std::string(80, 'X'));
  printer.spaces_to(40);
  printer.print("N");
  printer.end_line();
  EXPECT_EQ(sink.bytes(), std::string(80, 'X') + kCrLf + std::string(39, ' ') + "N" + kCrLf);
}

TEST_F(PrinterTest, ANameLinePastTheWidthBreaksOntoAFurtherLine) {
  printer.spaces_to(40);
  printer.print(std::string(30, 'F'));
  printer.print(" ");
  printer.print(std::string(20, 'L'));
  printer.print("   ");
  printer.end_line();
  EXPECT_EQ(sink.sends.size(), 2u);
  EXPECT_EQ(sink.sends[0],
            std::string(39, ' ') + std::string(30, 'F') + " " + std::string(10, 'L') + kCrLf);
  EXPECT_EQ(sink.sends[1], std::string(10, 'L') + "   " + kCrLf);
}

TEST_F(PrinterTest, LinesGoOutWhenEndedAndFlushSendsTheRest) {
  printer.print("A");
  printer.spaces_to(5);
  EXPECT_TRUE(sink.sends.empty());
  printer.print_line("B");
  printer.print(kNormal);
  EXPECT_EQ(sink.sends, (std::vector<std::string>{"A   B" + kCrLf}));
  printer.flush();
  EXPECT_EQ(sink.bytes(), "A   B" + kCrLf + kNormal);
}

TEST_F(PrinterTest, AFaultRetriedSendsItsLineWhole) {
  printer.inject_fault(2, code::kOutOfPaper);
  handler.retry(1);
  printer.print_line("ONE");
  printer.print("TW");
  printer.print("O");
  printer.end_line();
  printer.print_line("THREE");
  EXPECT_EQ(handler.codes, std::vector<int>{code::kOutOfPaper});
  EXPECT_EQ(sink.sends, (std::vector<std::string>{"ONE" + kCrLf, "TWO" + kCrLf, "THREE" + kCrLf}));
}

TEST_F(PrinterTest, AFaultAbandonedDropsItsLine) {
  printer.inject_fault(2, code::kDeviceFault);
  printer.print_line("ONE");
  printer.print("TW");
  EXPECT_EQ(handler.failure_of([&] { printer.print_line("O"); }), code::kDeviceFault);
  EXPECT_EQ(printer.column(), 1);
  printer.print_line("AGAIN");
  EXPECT_EQ(sink.sends, (std::vector<std::string>{"ONE" + kCrLf, "AGAIN" + kCrLf}));
}

TEST_F(PrinterTest, FaultsCountPrintedLinesAndFailOnce) {
  printer.inject_fault(1, code::kDeviceTimeout);
  printer.inject_fault(3, code::kOutOfPaper);
  EXPECT_EQ(handler.failure_of([&] { printer.print_line("A"); }), code::kDeviceTimeout);
  printer.print_line("B");  // the first printed line after all
  printer.print_line("C");
  EXPECT_EQ(handler.failure_of([&] { printer.print_line("D"); }), code::kOutOfPaper);
  printer.print_line("E");
  EXPECT_EQ(sink.bytes(), "B" + kCrLf + "C" + kCrLf + "E" + kCrLf);
}

TEST_F(PrinterTest, ARetriedStatementSendsNoLineTwice) {
  printer.inject_fault(2, code::kOutOfPaper);
  handler.retry(1);
  printer.print("ONE\r\nTWO\r\nTH");  // one statement ending lines 1 and 2
  EXPECT_EQ(printer.column(), 3);
  printer.print_line("REE");
  EXPECT_EQ(sink.sends, (std::vector<std::string>{"ONE" + kCrLf, "TWO" + kCrLf, "THREE" + kCrLf}));
  EXPECT_EQ(handler.codes, std::vector<int>{code::kOutOfPaper});
}

TEST_F(PrinterTest, AFailingSinkGoesToTheHandler) {
  sink.failures_left = 1;
  sink.failure_code = code::kDeviceFault;
  handler.retry(1);
  printer.print_line("CARD");
  EXPECT_EQ(handler.codes, std::vector<int>{code::kDeviceFault});
  EXPECT_EQ(sink.sends, std::vector<std::string>{"CARD" + kCrLf});

  sink.failures_left = 1;
  EXPECT_EQ(handler.failure_of([&] { printer.print_line("LOST"); }), code::kDeviceFault);
  printer.print_line("NEXT");
  EXPECT_EQ(sink.bytes(), "CARD" + kCrLf + "NEXT" + kCrLf);
}

TEST(FileSinkTest, AppendsToTheFile) {
  HostFolder folder;
  const auto path = folder.write("PRINTER.TXT", "before\r\n");
  {
    machine::FileSink sink(path);
    sink.send("one");
    EXPECT_EQ(folder.read("PRINTER.TXT"), "before\r\n") << "a send is held back";
    sink.settle();
    EXPECT_EQ(folder.read("PRINTER.TXT"), "before\r\none");
    sink.send("\r\n");
  }
  EXPECT_EQ(folder.read("PRINTER.TXT"), "before\r\none\r\n") << "the rest goes out at the end";
}

// Cards go out in blocks of about ten while a long run prints, whether or not a key is read.
TEST(FileSinkTest, AFullBlockIsWrittenAtOnce) {
  HostFolder folder;
  const auto path = folder.write("PRINTER.TXT", "");
  machine::FileSink sink(path);
  const std::string card(1500, 'X');
  std::size_t sent = 0;
  while (folder.read("PRINTER.TXT").empty() && sent < 100 * card.size()) {
    sink.send(card);
    sent += card.size();
  }
  EXPECT_EQ(folder.read("PRINTER.TXT").size(), sent);
  EXPECT_LE(sent, 16u * 1024 + card.size());
  sink.end_job();
}

// The machine settles the printer before every read of the keyboard: a card printed before a
// key check is in the file when the program looks for the key.
TEST(FileSinkTest, EveryKeyReadFindsTheCardsInTheFile) {
  HostFolder folder;
  const auto path = folder.write("PRINTER.TXT", "");
  machine::FileSink sink(path);
  machine::Failures failures;
  machine::EventLog log;
  Printer printer(sink, failures, log);
  printer.print_line("CARD");
  EXPECT_EQ(folder.read("PRINTER.TXT"), "");
  printer.settle();
  EXPECT_EQ(folder.read("PRINTER.TXT"), "CARD\r\n");
}

TEST(FileSinkTest, AFullDiskIsPaperRunOut) {
  machine::FileSink sink("/dev/full");
  machine::Failures failures;
  FailureRecorder handler(failures);
  machine::EventLog log;
  Printer printer(sink, failures, log);
  EXPECT_EQ(handler.failure_of([&] {
    printer.print_line("CARD");
    printer.settle();
  }),
            code::kOutOfPaper);
}

// Whatever else goes wrong under the printer file reaches the program as a printer fault, so the
// printer's own recovery takes it.
TEST(FileSinkTest, AnyOtherHostFailureIsAPrinterFault) {
  HostFolder folder;
  const auto fifo = folder.path() / "LPT1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto old_action = std::signal(SIGPIPE, SIG_IGN);
  int failure = 0;
  {
    machine::FileSink sink(fifo);
    ::close(reader);  // nobody reads the printer any more: writing fails with a broken pipe
    machine::Failures failures;
    FailureRecorder handler(failures);
    machine::EventLog log;
    Printer printer(sink, failures, log);
    failure = handler.failure_of([&] {
      printer.print_line("CARD");
      printer.settle();
    });
  }
  std::signal(SIGPIPE, old_action);
  EXPECT_EQ(failure, code::kDeviceFault);
}

TEST(FileSinkTest, AFileThatCannotBeOpenedIsRefused) {
  HostFolder folder;
  EXPECT_THROW(machine::FileSink(folder.path() / "missing" / "PRINTER.TXT"), std::system_error);
}

}  // namespace
}  // namespace machine_test
