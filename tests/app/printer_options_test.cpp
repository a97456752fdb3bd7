// Where LPT1 leads, as the command line chooses it: a printer file, a CUPS queue or a device
// node, one at a time, and the printer's time-out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "app/options.h"
#include "tests/support/harness.h"

namespace {

TEST(PrinterOptions, EachPrinterIsTakenWithItsTimeOut) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(
      app::parse_options({"--printer-queue", "Office_Laser-2", "--printer-timeout", "5"}, o, error))
      << error;
  EXPECT_EQ(*o.printer_queue, "Office_Laser-2");
  EXPECT_EQ(*o.printer_timeout_seconds, 5);
  app::Options device;
  ASSERT_TRUE(app::parse_options({"--printer-device=/dev/usb/lp0"}, device, error)) << error;
  EXPECT_EQ(*device.printer_device, "/dev/usb/lp0");
  EXPECT_TRUE(device.printer_chosen());
  EXPECT_FALSE(app::Options{}.printer_chosen());
}

TEST(PrinterOptions, UnusablePrintersAreRefusedWithAReason) {
  const std::vector<std::vector<std::string>> cases = {
      {"--printer", "p.prn", "--printer-queue", "OFFICE"},
      {"--printer-queue", "OFFICE", "--printer-device", "/dev/usb/lp0"},
      {"--printer-queue", "TWO WORDS"},
      {"--printer-queue", "a/b"},
      {"--printer-queue", ""},
      {"--printer-timeout", "0"},
      {"--printer-timeout", "3601"},
      {"--printer-timeout", "ten"},
  };
  for (const auto& args : cases) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(app::parse_options(args, o, error)) << args[0] << " " << args[1];
    EXPECT_FALSE(error.empty()) << args[0] << " " << args[1];
  }
}

// Runs the executable with the arguments (a shell command line); its exit status, and its
// standard output when asked for.
int run_executable(const std::string& arguments, std::string* output = nullptr) {
  FILE* pipe = popen((std::string(QS_EXECUTABLE) + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    if (output != nullptr) output->append(buffer.data(), n);
  const int raw = pclose(pipe);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(PrinterOptions, HelpNamesThePrintersTheCommandsAndTheSheets) {
  std::string help;
  ASSERT_EQ(run_executable("--help", &help), 0);
  for (const char* text :
       {"--printer-queue NAME", "--printer-device PATH", "--printer-timeout S",
        "quillsender preview PRINTFILE", "quillsender print-sheet PRINTFILE --queue NAME",
        "The sheets: letter-2, letter-4, a4-2, a4-4."})
    EXPECT_NE(help.find(text), std::string::npos) << text << "\n" << help;
}

// One stamp-only card through a device node gets the same bytes as through a printer file; a
// node that is not there is a printer fault, with the host's words in the log and the box.
TEST(PrinterOptions, ADeviceNodeGetsTheBytesAPrinterFileGets) {
  qs_test::TempDir dir;
  std::string block(47, '\n');
  block += "5\n";
  const auto block_file = dir.write("job5.block", block);
  const auto keys = dir.write("keys", "1<Enter>1");
  // The device: a pipe the test reads once the run is over.
  const auto device = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
  const int reader = ::open(device.c_str(), O_RDONLY | O_NONBLOCK);
  const std::string run = " --keys " + keys.string() + " --block " + block_file.string() +
                          " --drive C=" + dir.path().string() + " MAILRUN";
  EXPECT_EQ(run_executable("--printer " + (dir.path() / "PRN").string() + run), 0);
  EXPECT_EQ(run_executable("--printer-device " + device.string() + run), 0);
  std::string through_device(65536, '\0');
  const ssize_t got = ::read(reader, through_device.data(), through_device.size());
  through_device.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  ::close(reader);
  EXPECT_NE(dir.read("PRN").find("---------------------"), std::string::npos) << dir.read("PRN");
  EXPECT_EQ(through_device, dir.read("PRN"));
  const auto missing = dir.path() / "none";
  const auto log = dir.path() / "log";
  EXPECT_EQ(run_executable("--printer-device " + missing.string() + " --log " + log.string() + run),
            3)
      << "waiting at the printer fault box";
  const std::string logged = dir.read("log");
  EXPECT_NE(logged.find("printer " + missing.string() + ": No such file or directory\ntone 37 50"),
            std::string::npos)
      << logged;

  // A printer file on a full disk: the box says so.
  const auto screen = dir.path() / "screen";
  EXPECT_EQ(run_executable("--printer /dev/full --screen " + screen.string() + run), 3);
  EXPECT_NE(dir.read("screen").find("│          PRINTER FILE FULL: DISK FULL           │"),
            std::string::npos)
      << dir.read("screen");
}

}  // namespace
