// The return-address review (job 3 runs it after the message confirmation) and the stamp
// review (job 5 runs it after the copies prompt): what they show, every key of their waits and
// questions, and what reaches the block and the printed card.
#include <gtest/gtest.h>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

const std::string kToAddressReview = "1<Enter>Y";  // job 3: one copy, keep the message
const std::string kToStampReview = "1<Enter>";     // job 5: one copy
const std::string kSixEnters = repeat("<Enter>", 6);
const std::string kFourEnters = repeat("<Enter>", 4);

const std::string kAddressScreen = "cmd ~X:S=ADDRESS,(1,1),(16,59),(7,10)/";
const std::string kStampScreen = "cmd ~X:S=STAMP,(1,1),(16,59),(8,10)/";

TEST(ReturnAddressReview, ShowsTheSixLinesInYellowAndKeyOneKeepsThem) {
  Disk disk;
  const qs_test::RunResult shown = disk.run(kToAddressReview, block_for("3"));
  EXPECT_TRUE(shown.logged(kAddressScreen));
  for (int n = 0; n < 3; ++n) {
    const std::string& line = kReturnAddress[static_cast<std::size_t>(n)];
    EXPECT_EQ(shown.text(9 + n, 23, static_cast<int>(line.size())), line);
    EXPECT_EQ(shown.colour(9 + n, 23), kYellow);
  }

  const qs_test::RunResult kept = disk.run(kToAddressReview + "1", block_for("3"));
  EXPECT_EQ(kept.block, block_for("3"));
  EXPECT_EQ(kept.printer, expected_card("address_and_message"));
}

TEST(ReturnAddressReview, WrongKeysSoundTheToneAndTheWaitGoesOn) {
  Disk disk;
  const qs_test::RunResult result = disk.run(kToAddressReview + "x4<F1>1", block_for("3"));
  EXPECT_EQ(result.count_logged(kReviewTone), 3);
  EXPECT_EQ(result.printer, expected_card("address_and_message"));
}

TEST(ReturnAddressReview, EditingReplacesTypedLinesAndKeepsEmptyOnes) {
  Disk disk;
  // Line 1 typed, line 2 left with End, the rest with Enter; "Y" shows the choice again.
  const qs_test::RunResult result = disk.run(
      kToAddressReview + "2ST. JUDE'S<Enter><End>" + repeat("<Enter>", 4) + "Y1", block_for("3"));
  EXPECT_EQ(result.block[kReturnSlot], "ST. JUDE'S");
  EXPECT_EQ(result.block[kReturnSlot + 1], kReturnAddress[1]);
  EXPECT_EQ(result.block[kReturnSlot + 2], kReturnAddress[2]);
  EXPECT_TRUE(result.logged("cmd ~X:S=ADDRESS,(17,1),(22,39),(15,20)/"));
  EXPECT_NE(result.printer.find("ST. JUDE'S"), std::string::npos);
  EXPECT_EQ(result.printer.find("ST. MARY'S"), std::string::npos);
}

TEST(ReturnAddressReview, QuestionNoEditsAgainFromTheFirstLine) {
  Disk disk;
  const qs_test::RunResult result = disk.run(
      kToAddressReview + "2" + kSixEnters + "q" + "N" + "FIRST<Enter>" + repeat("<Enter>", 5) + "y",
      block_for("3"));
  EXPECT_EQ(result.count_logged(kReviewTone), 1);  // "q" is no answer to the question
  EXPECT_EQ(result.block[kReturnSlot], "FIRST");
  // After "y" the lines stand again, now in the field routine's bright white.
  EXPECT_EQ(result.text(9, 23, 5), "FIRST");
  EXPECT_EQ(result.colour(9, 23), kBrightWhite);
  EXPECT_EQ(result.colour(10, 23), kBrightWhite);
}

TEST(ReturnAddressReview, KeyThreeDropsTheAddressAndRunsTheStampReview) {
  Disk disk;
  const qs_test::RunResult result = disk.run(kToAddressReview + "3", block_for("3"));
  for (int n = 0; n < 6; ++n) EXPECT_EQ(result.block[kReturnSlot + n], "");
  EXPECT_EQ(result.block[kReturnFlag], "NO");
  EXPECT_TRUE(result.logged(kStampScreen));
  EXPECT_TRUE(result.printer.empty());  // the stamp review waits for its key

  // Key 1 there ends both reviews: the card goes out without a return address.
  const qs_test::RunResult printed = disk.run(kToAddressReview + "31", block_for("3"));
  EXPECT_FALSE(printed.printer.empty());
  EXPECT_EQ(printed.printer.find("ST. MARY'S"), std::string::npos);
  EXPECT_NE(printed.printer.find("DEAR FRIEND,"), std::string::npos);
}

// The default stamp text centred in 19 columns from column 15, halves taken up.
TEST(StampReview, CentresTheDefaultStampText) {
  Disk disk;
  const qs_test::RunResult result = disk.run(kToStampReview, block_for("5"));
  EXPECT_TRUE(result.logged(kStampScreen));
  EXPECT_EQ(result.text(11, 15, 19), "    PLACE VALID    ");
  EXPECT_EQ(result.text(12, 15, 19), "    U.S. POSTAGE   ");
  EXPECT_EQ(result.text(13, 15, 19), "        HERE       ");
  EXPECT_EQ(result.text(14, 15, 19), "   BEFORE MAILING  ");
  EXPECT_EQ(result.colour(11, 19), kBrightWhite);
}

TEST(StampReview, KeyFourSwitchesBetweenThePermitAndTheDefaultStamp) {
  Disk disk;
  const qs_test::RunResult permit = disk.run(kToStampReview + "4", block_for("5"));
  EXPECT_EQ(permit.text(11, 15, 19), "   PERMIT NO. 12   ");
  EXPECT_EQ(permit.text(12, 15, 19), " U.S. POSTAGE PAID ");
  EXPECT_EQ(permit.count_logged(kStampScreen), 2);

  const qs_test::RunResult back = disk.run(kToStampReview + "44", block_for("5"));
  EXPECT_EQ(back.text(11, 15, 19), "    PLACE VALID    ");

  const qs_test::RunResult printed = disk.run(kToStampReview + "41", block_for("5"));
  EXPECT_NE(printed.printer.find("|   PERMIT NO. 12   |"), std::string::npos);
}

TEST(StampReview, PermitLinesMayBeEmptyOrLongerThanTheBox) {
  machine::CommonBlock block = block_for("5");
  block[kPermitSlot] = "THIRTY CHARACTERS OF PERMIT XX";  // 11 over: 5.5, so 6 blanks lead
  for (int n = 1; n < 4; ++n) block[kPermitSlot + n] = "";
  Disk disk;
  const qs_test::RunResult result = disk.run(kToStampReview + "4", block);
  EXPECT_EQ(result.text(11, 15, 6), "      ");
  EXPECT_EQ(result.text(11, 21, 30), "THIRTY CHARACTERS OF PERMIT XX");
  // Empty lines still stand centred: ten blanks, nothing else.
  EXPECT_EQ(result.text(12, 15, 19), std::string(19, ' '));
}

TEST(StampReview, KeyThreeDropsTheStampButNotThePermitLines) {
  Disk disk;
  const qs_test::RunResult result = disk.run(kToStampReview + "3", block_for("5"));
  EXPECT_EQ(result.block[kPermitFlag], "NO");
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(result.block[kPermitSlot + n], kPermit[static_cast<std::size_t>(n)]);
  EXPECT_EQ(result.printer.find("PLACE VALID"), std::string::npos);
}

TEST(StampReview, EditingShowsTheLinesAgainAndAsksTheQuestion) {
  Disk disk;
  const std::string edit = kToStampReview + "2FIRST CLASS<Enter>" + repeat("<Enter>", 3);
  const qs_test::RunResult asked = disk.run(edit, block_for("5"));
  EXPECT_TRUE(asked.logged("cmd ~X:S=STAMP,(17,1),(22,39),(15,20)/"));
  EXPECT_EQ(asked.text(11, 15, 19), "    FIRST CLASS    ");
  EXPECT_EQ(asked.text(12, 15, 19), "    U.S. POSTAGE   ");

  // "N" goes back to the choice (a wrong key first), "1" then prints the edited stamp.
  const qs_test::RunResult again = disk.run(edit + "xN1", block_for("5"));
  EXPECT_EQ(again.count_logged(kReviewTone), 1);
  EXPECT_NE(again.printer.find("|    FIRST CLASS    |"), std::string::npos);
  EXPECT_EQ(again.block, block_for("5"));  // the stamp review keeps its lines to itself

  const qs_test::RunResult ended = disk.run(edit + "Y", block_for("5"));
  EXPECT_NE(ended.printer.find("|    FIRST CLASS    |"), std::string::npos);
}

}  // namespace
