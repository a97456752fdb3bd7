// The printing settings in the terminal, as a user meets them: the run starts with the printer
// and sheet the settings file names, MAILER prints the alignment card there and draws the last
// print job on that sheet, and a change is in the file when the run is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mailrun/alignment_card.h"
#include "tests/support/harness.h"
#include "tests/terminal/tmux_pane.h"

namespace {

using qs_test::TmuxPane;

TEST(PrintingSettingsInTheTerminal, TheRunPrintsWhereTheSettingsSayAndKeepsTheirChanges) {
  if (!qs_test::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  qs_test::TempDir dir;
  const auto cards = dir.path() / "cards.prn";
  dir.write("data/quillsender/PRINTING.CFG",
            "sink=file\ntarget=" + cards.string() + "\nsheet=a4-4\n");
  std::filesystem::create_directories(dir.path() / "c");
  // No graphical session: the picture is made but no viewer is offered.
  TmuxPane pane(dir.path(), {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                             "XDG_DATA_HOME=" + (dir.path() / "data").string(),
                             "XDG_STATE_HOME=" + (dir.path() / "state").string(), QS_EXECUTABLE,
                             "--drive", "C=" + (dir.path() / "c").string()});
  ASSERT_TRUE(pane.wait_for_text("QUILLSENDER POSTCARD MENU")) << pane.row(1);
  pane.keys({"Up", "Up", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("PRINTER AND CARD PICTURES")) << pane.row(1);
  EXPECT_TRUE(pane.wait_for_text("A4 ACROSS, 4 CARDS")) << pane.row(9);
  EXPECT_TRUE(pane.row(5).find(cards.filename().string()) != std::string::npos) << pane.row(5);

  pane.keys({"Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("THE ALIGNMENT CARD IS PRINTED")) << pane.row(18);
  EXPECT_EQ(dir.read("cards.prn"), mailrun::alignment_card());

  // The picture, on the sheet of the settings; then card stock for the sheet item.
  pane.keys({"Down", "Down", "Down", "Down", "Enter", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("THE PICTURE OF 1 CARD IS IN")) << pane.row(18);
  EXPECT_TRUE(dir.read("c/LASTJOB.PDF").starts_with("%PDF-"));
  EXPECT_EQ(dir.read("state/quillsender/last-job.prn"), mailrun::alignment_card());
  EXPECT_FALSE(pane.shows("OPEN IT NOW"));
  pane.keys({"Up", "Up", "Up", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("CARD STOCK")) << pane.row(9);

  pane.keys({"Escape"});
  ASSERT_TRUE(pane.wait_for_text("QUILLSENDER POSTCARD MENU")) << pane.row(1);
  // The bar is still on the printing item; LEAVE QUILLSENDER is below it.
  pane.keys({"Down", "Enter"});
  ASSERT_TRUE(TmuxPane::wait_for([&] { return pane.dead(); }));
  EXPECT_EQ(dir.read("data/quillsender/PRINTING.CFG"),
            "sink=file\ntarget=" + cards.string() + "\nsheet=\noffset-x-mm=0\noffset-y-mm=0\n");
}

}  // namespace
