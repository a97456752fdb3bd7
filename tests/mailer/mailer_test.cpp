// MAILER, the menu: what a user sees and what it writes into the common block.
#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace {

using qs_test::run;
using qs_test::RunSpec;

constexpr machine::Colour kNormal{15, 1};
constexpr machine::Colour kHighlight{0, 15};

// The bar starts on the first item; this many Down presses reach each item.
constexpr const char* kToHeader = "<Down><Down><Down><Down><Down><Down>";
constexpr const char* kToMessage = "<Down><Down><Down><Down><Down><Down><Down>";
constexpr const char* kToCount =
    "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>";
constexpr const char* kToLeave = "<Up>";

TEST(Mailer, MenuShowsTheJobsWithTheBarOnTheFirst) {
  const auto result = run(RunSpec{});
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_NE(result.row(1).find("QUILLSENDER POSTCARD MENU"), std::string::npos);
  EXPECT_EQ(result.text(4, 8, 20), "  PRINT TOTAL MAILER");
  EXPECT_EQ(result.colour(4, 8), kHighlight);
  EXPECT_EQ(result.colour(5, 8), kNormal);
  EXPECT_EQ(result.text(19, 8, 19), "  LEAVE QUILLSENDER");
  EXPECT_EQ(result.text(16, 50, 3), "C:\\");
  EXPECT_EQ(result.text(17, 50, 3), "OFF");
  EXPECT_EQ(result.block[1], "C");
}

TEST(Mailer, StartsAProgramAndShowsItsExitBoxAMomentWhenItComesBack) {
  RunSpec request;
  request.block[48] = "4";
  // NOTEEDIT: Up to its last item, Enter hands back; then leave the package.
  request.keys = std::string(kToMessage) + "<Enter><Up><Enter>" + kToLeave + "<Enter>";
  const auto result = run(request);
  EXPECT_EQ(result.exit_status, 0);
  const std::vector<std::string> expected = {"start MAILER", "chain NOTEEDIT", "start NOTEEDIT",
                                             "chain MAILER", "start MAILER",   "pause 1"};
  std::vector<std::string> seen;
  for (const auto& line : result.log)
    if (line.starts_with("start ") || line.starts_with("chain ") || line.starts_with("pause "))
      seen.push_back(line);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(result.block[16], "NO");  // NOTEEDIT's flag defaults travel back in the block
  EXPECT_EQ(result.block[48], "4");   // no job was chosen
}

TEST(Mailer, HeaderEditorStartsFromItsItem) {
  RunSpec request;
  request.keys = std::string(kToHeader) + "<Enter>";
  const auto result = run(request);
  EXPECT_TRUE(result.logged("start HEADEDIT"));
}

// The six print items start MAILRUN with their job selector in slot 48; "Q" at the copies prompt
// of the stamp-only job brings the menu back.
TEST(Mailer, PrintItemsStartMailrunWithTheirJob) {
  for (int item = 0; item < 6; ++item) {
    RunSpec request;
    for (int down = 0; down < item; ++down) request.keys += "<Down>";
    request.keys += "<Enter>";
    const auto result = run(request);
    EXPECT_TRUE(result.logged("start MAILRUN")) << "item " << item + 1;
    EXPECT_EQ(result.block[48], std::to_string(item + 1));
  }
  RunSpec request;
  request.keys = "<Down><Down><Down><Down><Enter>q<Enter>";
  const auto result = run(request);
  EXPECT_EQ(result.count_logged("start MAILER"), 2);
  EXPECT_TRUE(result.logged("chain MAILER"));
  EXPECT_EQ(result.block[48], "5");
}

TEST(Mailer, CountDisplaySwitchesSlot45) {
  RunSpec request;
  request.keys = std::string(kToCount) + "<Enter>";
  auto result = run(request);
  EXPECT_EQ(result.block[45], "S");
  EXPECT_EQ(result.text(17, 50, 3), "ON ");
  request.keys += "<Enter>";
  result = run(request);
  EXPECT_EQ(result.block[45], "");
  EXPECT_EQ(result.text(17, 50, 3), "OFF");
}

TEST(Mailer, LeavingClearsTheScreenAndEndsWithZero) {
  RunSpec request;
  request.keys = std::string(kToLeave) + "<Enter>";
  const auto result = run(request);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.row(1), std::string(80, ' '));
}

}  // namespace
