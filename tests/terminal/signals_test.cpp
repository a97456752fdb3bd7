// The end of a session in the terminal by a signal at the worst moments: at a file-name prompt,
// right as a save is under way, in the middle of a print run, and while the picture of the last
// print job is drawn. No data file is left half written, the files of the run are written, and
// the terminal is given back as it was. A crash gives the terminal back too.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/block.h"
#include "tests/support/endless_print_job.h"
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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

struct PictureEnding {
  const char* name;
  int signal;       // 0: Ctrl-C typed
  int exit_status;  // as the shell reports it
};

void PrintTo(const PictureEnding& c, std::ostream* out) {
  *out << c.name;
}

class PictureEndTest : public ::testing::TestWithParam<PictureEnding> {
 protected:
  void SetUp() override {
    if (!qs_test::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directories(dir_.path() / "c");
  }
  qs_test::TempDir dir_;
};

// The session ends while the picture is drawn, as it ends anywhere else: the drawing stops, no
// picture and no unfinished copy of one is left, and the terminal is given back.
TEST_P(PictureEndTest, LeavesNoUnfinishedPicture) {
  const PictureEnding& c = GetParam();
  const auto data = dir_.path() / "c";
  const auto job = dir_.path() / "state" / "quillsender" / "last-job.prn";
  // An earlier session's print job, as the picture item finds it at the start.
  dir_.write("state/quillsender/last-job.prn",
             "\x12"
             "CARD\r\n");
  TmuxPane pane(dir_.path(),
                qs_test::reporting_shell({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                          "XDG_DATA_HOME=" + (dir_.path() / "data").string(),
                                          "XDG_STATE_HOME=" + (dir_.path() / "state").string(),
                                          QS_EXECUTABLE, "--drive", "C=" + data.string()}));
  ASSERT_TRUE(pane.wait_for_text("QUILLSENDER POSTCARD MENU")) << pane.row(1);
  const int child = qs_test::reported_child(pane);
  ASSERT_NE(child, 0);
  const qs_test::EndlessPrintJob endless(job);
  ASSERT_TRUE(endless.ready());

  pane.keys({"Up", "Up", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("PRINTER AND CARD PICTURES")) << pane.row(1);
  // Up wraps to BACK TO THE MENU, then the sheets item, then the picture.
  pane.keys({"Up", "Up", "Up", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("LINES TO A CARD")) << pane.row(18);
  pane.keys({"Enter"});
  // The screen says what is going on while it goes on.
  ASSERT_TRUE(pane.wait_for_text("DRAWING THE PICTURE OF THE LAST PRINT JOB")) << pane.row(18);

  if (c.signal != 0)
    kill(child, c.signal);
  else
    pane.keys({"C-c"});
  ASSERT_TRUE(pane.wait_for_text("EXIT=")) << pane.row(18);
  if (kUnderAddressSanitizer && c.exit_status != 0)
    EXPECT_FALSE(pane.shows("EXIT=0")) << "a crash ends with the sanitizer's report";
  else
    EXPECT_TRUE(pane.shows("EXIT=" + std::to_string(c.exit_status))) << pane.row(1);
  EXPECT_EQ(qs_test::modes_not_restored(pane), "");
  EXPECT_EQ(pane.info("#{alternate_on} #{cursor_flag}"), "0 1");
  for (const auto& entry : std::filesystem::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find("LASTJOB"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PictureEndTest,
    ::testing::Values(PictureEnding{"Sigterm", SIGTERM, 0}, PictureEnding{"Sighup", SIGHUP, 0},
                      PictureEnding{"Sigint", SIGINT, 0}, PictureEnding{"Sigquit", SIGQUIT, 0},
                      PictureEnding{"CtrlC", 0, 0},
                      // a crash ends the process by its signal, its unfinished files removed
                      PictureEnding{"Sigsegv", SIGSEGV, 128 + SIGSEGV}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
