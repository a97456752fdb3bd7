// What a user meets in the terminal as the package starts, works and ends: the welcome of a first
// start, settings that could not be used, what a save did, and a block that could not be kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/terminal/tmux_pane.h"

namespace {

using qs_test::TmuxPane;

constexpr const char* kMailerTitle = "QUILLSENDER POSTCARD MENU";

// MAILER's notice rows, 21 to 23, as one text.
std::string notice(const TmuxPane& pane) {
  std::string text;
  for (int row = 21; row <= 23; ++row) {
    const std::string shown = pane.row(row);
    // The frame's side is a three-byte glyph: columns 8 to 71 follow seven cells of it and blanks.
    std::string line = shown.size() > 9 ? shown.substr(9) : std::string();
    const auto side = line.rfind("║");
    if (side != std::string::npos) line.erase(side);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    while (!line.empty() && line.front() == ' ') line.erase(line.begin());
    if (!line.empty()) text += (text.empty() ? "" : " ") + line;
  }
  return text;
}

class StartAndLeaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qs_test::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
  // The executable on the user's own data folder (under the test's folder), as a user starts it.
  std::vector<std::string> quillsender(std::vector<std::string> more = {}) const {
    std::vector<std::string> command = {"env", "XDG_DATA_HOME=" + (dir_.path() / "data").string(),
                                        "XDG_STATE_HOME=" + (dir_.path() / "state").string(),
                                        QS_EXECUTABLE};
    command.insert(command.end(), more.begin(), more.end());
    return command;
  }
  std::filesystem::path data() const { return dir_.path() / "data" / "quillsender"; }

  qs_test::TempDir dir_;
};

TEST_F(StartAndLeaveTest, TheFirstStartWelcomesWithTheFolderAndItsSamples) {
  TmuxPane pane(dir_.path(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle)) << pane.row(1);
  ASSERT_TRUE(pane.wait_for_text("WELCOME TO QUILLSENDER.")) << pane.row(21);
  EXPECT_EQ(notice(pane), "WELCOME TO QUILLSENDER. DRIVE C IS THE FOLDER " + data().string() +
                              " TO TRY: THE LIST MEMBERS, MEMBERS.CSV, SAMPLE.MSS, SAMPLE.RPL");
  // In the menu's own colours, bright white on blue: nothing went wrong.
  const auto cells = pane.cells();
  EXPECT_EQ(cells.at(20).at(7).bg, 1);
  EXPECT_EQ(cells.at(20).at(7).fg, 15);
  for (const char* sample : {"MEMBERS", "MEMBERS.CSV", "SAMPLE.RPL", "SAMPLE.MSS"})
    EXPECT_TRUE(std::filesystem::exists(data() / sample)) << sample;
}

// A settings file MAILER cannot read goes aside with its bytes as they were; the menu says where.
TEST_F(StartAndLeaveTest, DamagedPrintingSettingsAreMovedAsideAndSaidOnTheMenu) {
  std::filesystem::create_directories(data());
  const std::string damaged = "sink=parallel\ntarget=/dev/lp9\n";
  dir_.write("data/quillsender/PRINTING.CFG", damaged);
  TmuxPane pane(dir_.path(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle)) << pane.row(1);
  ASSERT_TRUE(pane.wait_for_text("THE PRINTING SETTINGS")) << pane.row(21);
  EXPECT_NE(notice(pane).find("THE PRINTING SETTINGS COULD NOT BE READ: THE FILE IS NOW " +
                              (data() / "PRINTING.CFG.bad").string() + ". THE DEFAULTS ARE USED"),
            std::string::npos)
      << notice(pane);
  EXPECT_EQ(pane.cells().at(20).at(7).bg, 4);  // red: something went wrong
  EXPECT_EQ(dir_.read("data/quillsender/PRINTING.CFG.bad"), damaged);
  EXPECT_FALSE(std::filesystem::exists(data() / "PRINTING.CFG"));
}

// A save says where the message went, on the menu it comes back to, until the next key.
TEST_F(StartAndLeaveTest, ASaveSaysWhereTheMessageWentUntilTheNextKey) {
  TmuxPane pane(dir_.path(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle)) << pane.row(1);
  pane.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("CARD MESSAGE MENU")) << pane.row(1);
  pane.keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("ENTER NAME OF FILE TO BE SAVED")) << pane.row(21);
  pane.type("garden");
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("SAVED TO C:\\GARDEN.MSS")) << pane.row(19);
  EXPECT_TRUE(pane.shows("CARD MESSAGE MENU"));
  EXPECT_TRUE(std::filesystem::exists(data() / "GARDEN.MSS"));
  pane.keys({"Down"});
  EXPECT_TRUE(TmuxPane::wait_for([&] { return !pane.shows("SAVED TO"); })) << pane.row(19);
}

// Leaving on a full disk: the block cannot be kept, which the run says on standard error once
// the terminal is back, ending with status 4; the block kept before is left as it was.
TEST_F(StartAndLeaveTest, LeavingOnAFullDiskSaysTheBlockWasNotKeptAndEndsWithFour) {
  std::filesystem::create_directories(data());
  const std::string kept = "C\n" + std::string(47, '\n');
  dir_.write("data/quillsender/quillsender.block", kept);
  TmuxPane pane(dir_.path(), qs_test::reporting_shell(quillsender({"--drive-fault", "C=61"})));
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle)) << pane.row(1);
  pane.keys({"Up", "Enter"});  // LEAVE QUILLSENDER
  ASSERT_TRUE(pane.wait_for_text("EXIT=")) << pane.row(1);
  EXPECT_TRUE(pane.shows("EXIT=4"));
  std::string shown;
  for (const auto& row : pane.text()) shown += row;
  EXPECT_NE(shown.find("quillsender: the kept block"), std::string::npos) << shown;
  EXPECT_NE(shown.find("could not be written: disk full"), std::string::npos) << shown;
  EXPECT_EQ(dir_.read("data/quillsender/quillsender.block"), kept);
}

}  // namespace
