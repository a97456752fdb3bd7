// The message confirmation: the thirteen lines shown, and its three answers with the tone for
// every other key.
#include <gtest/gtest.h>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

TEST(MessageConfirmation, ShowsTheThirteenLinesFromRowThreeInBrightWhite) {
  Disk disk;
  const qs_test::RunResult result = disk.run("", block_for("1"));
  EXPECT_TRUE(result.logged("cmd ~X:S=CONFIRM2/"));
  for (int n = 0; n < 13; ++n) {
    const std::string& line = kMessage[static_cast<std::size_t>(n)];
    if (line.empty()) continue;
    EXPECT_EQ(result.text(3 + n, 16, static_cast<int>(line.size())), line) << "line " << n + 1;
    EXPECT_EQ(result.colour(3 + n, 16), kBrightWhite);
  }
}

TEST(MessageConfirmation, EveryKeyButTheAnswersSoundsTheToneAndWaitsAgain) {
  Disk disk;
  // "N" is no answer here; nor are Enter, Esc and the function keys.
  const qs_test::RunResult result = disk.run("Nn<Enter><Esc><F1>", block_for("1"));
  EXPECT_EQ(result.count_logged(kQuestionTone), 5);
  EXPECT_EQ(result.exit_status, 3);  // still waiting
  EXPECT_TRUE(result.printer.empty());
}

TEST(MessageConfirmation, YesPrintsTheMessageAndDeleteLeavesItOut) {
  Disk disk;
  for (const char* yes : {"Y", "y"}) {
    const qs_test::RunResult result = disk.run(std::string("1<Enter>") + yes, block_for("6"));
    EXPECT_EQ(result.printer, expected_card("message_only")) << yes;
    EXPECT_TRUE(result.logged(kNormalExit));
  }
  const qs_test::RunResult omitted = disk.run("1<Enter><Del>", block_for("6"));
  EXPECT_EQ(omitted.printer, expected_card("message_only_omitted"));
  EXPECT_EQ(omitted.block, block_for("6"));  // the block's message is not touched
}

TEST(MessageConfirmation, AnEmptyMessageShowsNothingAndYesStillGoesOn) {
  machine::CommonBlock block = block_for("6");
  for (int n = 0; n < 13; ++n) block[kMessageSlot + n] = "";
  Disk disk;
  const qs_test::RunResult shown = disk.run("1<Enter>", block);
  for (int row = 3; row <= 15; ++row) EXPECT_EQ(shown.text(row, 16, 40), std::string(40, ' '));

  // The card keeps its message lines, empty: as long as a card with a message, no text on it.
  const qs_test::RunResult printed = disk.run("1<Enter>Y", block);
  EXPECT_EQ(printed_lines(printed.printer), printed_lines(expected_card("message_only")));
  EXPECT_EQ(printed.printer.find_first_not_of(" \r\n\x12"), std::string::npos);
}

}  // namespace
