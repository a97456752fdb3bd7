// The end of a session in the terminal by a signal at the worst moments: at a file-name prompt,
// right as a save is under way, and in the middle of a print run. No data file is left half
// written, the files of the run are written, and the terminal is given back as it was. A crash
// gives the terminal back too.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/block.h"
#include "tests/support/harness.h"
#include "tests/terminal/tmux_pane.h"

namespace {

using qs_test::TmuxPane;

// Where the run stands when the signal comes.
enum class Moment { kAtAPrompt, kDuringASave, kDuringAPrintRun };

struct SignalCase {
  const char* name;
  Moment moment;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

// The message as NOTEEDIT saves it: the count line, then the thirteen lines.
std::string saved_message() {
  std::string bytes = " 1 \r\n";
  for (int n = 1; n <= 13; ++n) bytes += "MESSAGE LINE " + std::to_string(n) + "\r\n";
  return bytes;
}

class SignalTest : public ::testing::TestWithParam<SignalCase> {
 protected:
  void SetUp() override {
    if (!qs_test::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directories(data());
  }
  std::filesystem::path data() const { return dir_.path() / "c"; }

  // The executable on the test's drive C, starting `program` with the block for `job`.
  std::vector<std::string> quillsender(const std::string& program, const std::string& job) const {
    machine::CommonBlock block;
    block[1] = "C";
    for (int n = 1; n <= 13; ++n) block[17 + n] = "MESSAGE LINE " + std::to_string(n);
    block[48] = job;
    dir_.write("block-in.txt", machine::write_block_file(block));
    return {QS_EXECUTABLE,
            "--drive",
            "C=" + data().string(),
            "--block",
            (dir_.path() / "block-in.txt").string(),
            "--block-out",
            (dir_.path() / "block.txt").string(),
            "--printer",
            (dir_.path() / "printer.txt").string(),
            program};
  }
  std::string read(const std::string& name) const { return dir_.read(name); }
  std::vector<std::string> data_files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  qs_test::TempDir dir_;
};

TEST_P(SignalTest, LeavesNoHalfWrittenFileAndGivesTheTerminalBack) {
  const SignalCase& c = GetParam();
  const bool printing = c.moment == Moment::kDuringAPrintRun;
  if (printing) {
    std::string members = " 300 \r\n";
    for (int n = 1; n <= 300; ++n)
      members += "LAST" + std::to_string(n) + ",1 ELM ST,FIRST,CITY,IL,02134,,A,,\r\n";
    std::ofstream(data() / "MEMBERS", std::ios::binary) << members;
  }
  TmuxPane pane(dir_.path(), qs_test::reporting_shell(printing ? quillsender("MAILRUN", "4")
                                                               : quillsender("NOTEEDIT", "")));
  const int child = [&] {
    int pid = 0;
    TmuxPane::wait_for([&] { return (pid = qs_test::reported_child(pane)) != 0; });
    return pid;
  }();
  ASSERT_NE(child, 0);

  switch (c.moment) {
    case Moment::kAtAPrompt:
    case Moment::kDuringASave:
      ASSERT_TRUE(pane.wait_for_text("NOTEEDIT"));
      pane.keys({"Down", "Down", "Enter"});
      ASSERT_TRUE(pane.wait_for_text("ENTER NAME OF FILE TO BE SAVED"));
      if (c.moment == Moment::kDuringASave) {
        pane.type("FAIR");
        pane.keys({"Enter"});
      }
      break;
    case Moment::kDuringAPrintRun:
      ASSERT_TRUE(pane.wait_for_text("ENTER THE NAME OF THE FILE TO BE LOADED"));
      pane.type("MEMBERS");
      pane.keys({"Enter"});
      ASSERT_TRUE(pane.wait_for_text("MAILRUN"));
      pane.type("1");
      ASSERT_TRUE(pane.wait_for_text("PRINTING THE CARDS"));
      break;
  }
  kill(child, c.signal);
  ASSERT_TRUE(pane.wait_for_text("EXIT=")) << pane.row(1);
  EXPECT_TRUE(pane.shows("EXIT=0"));
  EXPECT_EQ(qs_test::modes_not_restored(pane), "");
  EXPECT_EQ(pane.info("#{alternate_on} #{cursor_flag}"), "0 1");

  // The block of the run is written whole.
  std::ifstream block(dir_.path() / "block.txt");
  int block_lines = 0;
  for (std::string line; std::getline(block, line);) ++block_lines;
  EXPECT_EQ(block_lines, 48);

  // The data folder holds whole files only: the message saved in full or not at all, no
  // unfinished copy beside it.
  const std::vector<std::string> files = data_files();
  if (printing) {
    EXPECT_EQ(files, (std::vector<std::string>{"INTAL", "MEMBERS"}));
    const std::string printed = read("printer.txt");
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n");
  } else if (files.size() == 2) {
    EXPECT_EQ(files, (std::vector<std::string>{"FAIR.MSS", "INTAL.MSS"}));
    EXPECT_EQ(c.moment, Moment::kDuringASave);
    std::ifstream in(data() / "FAIR.MSS", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, saved_message());
  } else {
    EXPECT_EQ(files, std::vector<std::string>{"INTAL.MSS"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SignalTest,
    ::testing::Values(SignalCase{"SigtermAtAPrompt", Moment::kAtAPrompt, SIGTERM},
                      SignalCase{"SighupAtAPrompt", Moment::kAtAPrompt, SIGHUP},
                      SignalCase{"SigtermDuringASave", Moment::kDuringASave, SIGTERM},
                      SignalCase{"SighupDuringASave", Moment::kDuringASave, SIGHUP},
                      SignalCase{"SigtermDuringAPrintRun", Moment::kDuringAPrintRun, SIGTERM},
                      SignalCase{"SighupDuringAPrintRun", Moment::kDuringAPrintRun, SIGHUP}),
    [](const auto& test) { return std::string(test.param.name); });

// A crash (here sent from outside, as the kernel would deliver it) ends the process as a failure,
// by its signal (or, under AddressSanitizer, by the sanitizer's report), and the terminal is given
// back first.
class CrashTest : public SignalTest {};

TEST_F(CrashTest, GivesTheTerminalBackAndEndsWithTheSignal) {
  for (const int signal : {SIGSEGV, SIGABRT}) {
    TmuxPane pane(dir_.path(), qs_test::reporting_shell(quillsender("NOTEEDIT", "")));
    ASSERT_TRUE(pane.wait_for_text("NOTEEDIT"));
    const int child = qs_test::reported_child(pane);
    ASSERT_NE(child, 0);
    kill(child, signal);
    ASSERT_TRUE(pane.wait_for_text("EXIT=")) << signal;
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_FALSE(pane.shows("EXIT=0")) << signal;
#else
    EXPECT_TRUE(pane.shows("EXIT=" + std::to_string(128 + signal))) << signal;
#endif
    EXPECT_EQ(qs_test::modes_not_restored(pane), "") << signal;
    EXPECT_EQ(pane.info("#{alternate_on} #{cursor_flag}"), "0 1") << signal;
  }
}

}  // namespace
