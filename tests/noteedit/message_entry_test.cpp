// The message entry as a user types it: lines stored at once, the dots, the 60-character limit,
// the confirmation question and the command keys pressed at a line.
#include <gtest/gtest.h>

#include "tests/noteedit/noteedit_run.h"

namespace {

using namespace noteedit_test;

// Key scripts beginning with kToEntry drive the entry screen from a prepared block, and the checks
// compare the stored lines, the sixty columns shown for each line and the log of screens and
// tones. Storage and display are checked apart because they can differ: Ins, for example, leaves
// typed text on the screen without storing it. A script that stops early leaves the run at a wait,
// so its last screen can be examined. The numbered texts built here must match those of
// block_with_old_message, so that a changed or shifted line can be told from an untouched one.
std::string old_line(int n) {
  return "OLD" + std::to_string(n);
}

std::string field(const qs_test::RunResult& result, int n) {
  return result.text(n + 2, 16, 60);
}

// The text may have at most 60 bytes, since the unsigned subtraction would wrap for a longer one.
// "HELLO" with dots gives 5 letters and 55 dots.
std::string padded(const std::string& text, char fill = ' ') {
  return text + std::string(60 - text.size(), fill);
}

// The 55 characters fill columns 13 to 67, so the two colour checks cover both ends of the
// question.
bool question_shown(const qs_test::RunResult& result) {
  return result.text(18, 13, 55) == kQuestion && result.colour(18, 13) == machine::Colour{15, 4} &&
         result.colour(18, 67) == machine::Colour{15, 4};
}

TEST(MessageEntry, ShowsTheStoredLinesAndStoresATypedLineAtOnce) {
  // Line 2 typed, the others passed with Enter; the run stops at the question.
  const auto result = Disk().run(kToEntry + "<Enter>HELLO<Enter>" + repeat("<Enter>", 11),
                                 block_with_old_message());
  EXPECT_TRUE(result.logged(kEntryScreen));
  EXPECT_EQ(field(result, 1), padded("OLD1"));
  // A typed line is followed by dots, while a line passed with Enter keeps its blanks; the fill
  // therefore shows which lines were typed in.
  EXPECT_EQ(field(result, 2), padded("HELLO", '.'));
  for (int n = 3; n <= kLines; ++n) EXPECT_EQ(field(result, n), padded(old_line(n))) << n;
  EXPECT_EQ(result.colour(3, 16), kLineColour);
  EXPECT_EQ(result.colour(4, 75), kLineColour);
  EXPECT_EQ(line(result.block, 2), "HELLO");
  EXPECT_EQ(line(result.block, 1), "OLD1");
  EXPECT_TRUE(question_shown(result));
  EXPECT_EQ(result.block[16], "YES");  // unchanged until the answer
}

TEST(MessageEntry, EnterOnEveryLineThenYesKeepsTheLinesAndSetsTheFlag) {
  const auto result = Disk().run(kToEntry + repeat("<Enter>", kLines) + "Y", block_with());
  EXPECT_EQ(result.block[16], "YES");
  // The flag tells that the message was confirmed, not that it has text: thirteen empty lines
  // still give YES.
  for (int n = 1; n <= kLines; ++n) EXPECT_EQ(line(result.block, n), "");
  EXPECT_EQ(result.text(21, 60, 3), "YES");
}

TEST(MessageEntry, BlanksAloneDoNotEmptyALine) {
  const auto result =
      Disk().run(kToEntry + "   <Enter>" + repeat("<Enter>", 12), block_with_old_message());
  EXPECT_EQ(line(result.block, 1), "OLD1");
  EXPECT_EQ(field(result, 1), "   " + kDots.substr(3));  // the blanks and dots stay shown
}

// The sixty letters fit exactly and "K" is the 61st: it sounds one tone and is dropped, and Enter
// still stores the sixty.
TEST(MessageEntry, ALineTakesSixtyCharactersAndRefusesTheNext) {
  const std::string sixty = repeat("ABCDEFGHIJ", 6);
  const auto result = Disk().run(kToEntry + sixty + "K<Enter>", block_with());
  EXPECT_EQ(line(result.block, 1), sixty);
  EXPECT_EQ(field(result, 1), sixty);
  EXPECT_EQ(result.text(3, 76, 1), " ");  // nothing spills past the field
  EXPECT_EQ(result.count_logged("tone 37 10"), 1);
}

TEST(Confirmation, OtherKeysSoundTheToneAndTheQuestionWaits) {
  const auto result = Disk().run(kToEntry + repeat("<Enter>", kLines) + "X1<Esc><Enter><Down>",
                                 block_with_old_message());
  // One tone for each of X, 1, Esc, Enter and Down. Esc has no command meaning here, so the menu
  // is not drawn a second time.
  EXPECT_EQ(result.count_logged("tone 40 20"), 5);
  EXPECT_TRUE(question_shown(result));
  EXPECT_EQ(result.count_logged(kMenuScreen), 1);
}

// An answer that is not accepted is still a valid key: it starts the entry again, unlike the keys
// that only sound the tone.
struct AnswerCase {
  const char* answer;
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << '"' << c.answer << (c.accepted ? "\" accepted" : "\" refused");
}

class ConfirmationAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(ConfirmationAnswer, YesMarksTheMessageNoStartsAgainWithTheLinesAsTheyStand) {
  machine::CommonBlock block = block_with_old_message();
  // Starting from NO makes the change to YES visible after "Y", and shows that "N" leaves the flag
  // alone.
  block[16] = "NO";
  // Line 1 typed, then the answer; after "N" line 2 is typed on the fresh entry screen.
  const std::string after = GetParam().accepted ? "" : "<Enter>SECOND<Enter>";
  const auto result = Disk().run(
      kToEntry + "FIRST<Enter>" + repeat("<Enter>", 12) + GetParam().answer + after, block);
  EXPECT_EQ(line(result.block, 1), "FIRST");
  if (GetParam().accepted) {
    EXPECT_EQ(result.block[16], "YES");
    EXPECT_EQ(result.count_logged(kMenuScreen), 2);
    EXPECT_EQ(line(result.block, 2), "OLD2");
    return;
  }
  EXPECT_EQ(result.block[16], "NO");
  EXPECT_EQ(result.count_logged(kEntryScreen), 3);  // first screen, "N" with its line end, step 1
  EXPECT_EQ(line(result.block, 2), "SECOND");
  EXPECT_EQ(field(result, 1), padded("FIRST"));
  EXPECT_EQ(field(result, 2), padded("SECOND", '.'));
  EXPECT_TRUE(result.logged_starting("tone").empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmationAnswer,
                         testing::Values(AnswerCase{"Y", true}, AnswerCase{"y", true},
                                         AnswerCase{"N", false}, AnswerCase{"n", false}));

// ---- command keys at a line ----

TEST(CommandKeyAtALine, EscKeepsTheLinesEnteredAndDropsTheOneBeingTyped) {
  const auto result =
      Disk().run(kToEntry + "A<Enter>B<Enter>C<Enter>D<Enter>XY<Esc>", block_with_old_message());
  EXPECT_EQ(lines_of(result.block),
            (std::array<std::string, kLines>{"A", "B", "C", "D", "OLD5", "OLD6", "OLD7", "OLD8",
                                             "OLD9", "OLD10", "OLD11", "OLD12", "OLD13"}));
  EXPECT_EQ(result.block[16], "YES");
  EXPECT_EQ(result.count_logged(kMenuScreen), 2);
  EXPECT_EQ(highlighted_item(result), 1);
}

TEST(CommandKeyAtALine, DelEmptiesEveryLineAndStartsAgainAtLineOne) {
  const auto result = Disk().run(kToEntry + "<Enter>XY<Del>NEW<Enter>", block_with_old_message());
  EXPECT_EQ(result.count_logged(kEntryScreen), 2);
  EXPECT_EQ(line(result.block, 1), "NEW");
  for (int n = 2; n <= kLines; ++n) EXPECT_EQ(line(result.block, n), "") << n;
  EXPECT_EQ(field(result, 2), padded(""));
  EXPECT_EQ(result.block[16], "YES");
}

TEST(CommandKeyAtALine, EndEmptiesEveryLineAndShowsNoOnTheMenu) {
  const auto result = Disk().run(kToEntry + "<Enter><End>", block_with_old_message());
  for (int n = 1; n <= kLines; ++n) EXPECT_EQ(line(result.block, n), "") << n;
  EXPECT_EQ(result.block[16], "NO");
  // The blank after NO matters, as the field is three columns wide and must not keep the last
  // letter of YES.
  EXPECT_EQ(result.text(21, 60, 3), "NO ");
  EXPECT_EQ(highlighted_item(result), 1);
}

TEST(CommandKeyAtALine, HomeEmptiesTheLineAndGoesOnWithTheNext) {
  const auto result =
      Disk().run(kToEntry + "<Enter>XY<Home>THIRD<Enter>", block_with_old_message());
  EXPECT_EQ(line(result.block, 1), "OLD1");
  EXPECT_EQ(line(result.block, 2), "");
  EXPECT_EQ(line(result.block, 3), "THIRD");
  // Home removes both the typed XY and the stored OLD2, leaving a full row of dots.
  EXPECT_EQ(field(result, 2), kDots);
  EXPECT_EQ(result.colour(4, 16), kLineColour);
  EXPECT_EQ(field(result, 3), padded("THIRD", '.'));
}

TEST(CommandKeyAtALine, HomeOnLineThirteenEmptiesItAndAsksTheQuestion) {
  const auto result =
      Disk().run(kToEntry + repeat("<Enter>", 12) + "<Home>", block_with_old_message());
  // There is no next line after the thirteenth, so Home leads to the question just as Enter would.
  EXPECT_EQ(line(result.block, 13), "");
  EXPECT_EQ(line(result.block, 12), "OLD12");
  EXPECT_EQ(field(result, 13), kDots);
  EXPECT_TRUE(question_shown(result));
}

TEST(CommandKeyAtALine, InsGoesStraightToTheQuestionWithTheLinesUnchanged) {
  const auto result = Disk().run(kToEntry + "XY<Ins>", block_with_old_message());
  // XY was never ended with Enter, so OLD1 is still stored although the screen shows XY.
  EXPECT_EQ(lines_of(result.block), lines_of(block_with_old_message()));
  EXPECT_TRUE(question_shown(result));
  EXPECT_EQ(field(result, 1), padded("XY", '.'));  // the screen as it stood
}

TEST(CommandKeyAtALine, AltHShowsTheHelpUntilEscThenEntersTheSameLineAgain) {
  const Disk disk;
  const machine::CommonBlock block = block_with_old_message();
  const std::string to_help = kToEntry + "<Enter>XY<Alt-H>";

  // While the help page is up, every key but Esc is ignored without a tone.
  auto result = disk.run(to_help + "ab<Enter><Space><F1>", block);
  EXPECT_TRUE(result.logged("cmd ~X:B+#1/"));
  EXPECT_TRUE(result.logged("cmd ~X:S=HELP2/"));
  // This command is logged only once Esc is pressed, so its absence shows that the help page is
  // still up.
  EXPECT_FALSE(result.logged("cmd ~X:S=#1/"));
  EXPECT_TRUE(result.logged_starting("tone").empty());
  EXPECT_NE(result.row(1).find("HELP"), std::string::npos);

  result = disk.run(to_help + "ab<Esc>", block);
  const std::vector<std::string> help = {"cmd ~X:B+#1/", "cmd ~X:S=HELP2/", "cmd ~X:S=#1/"};
  // The whole list is compared, to prove that the entry screen is not drawn anew after the help.
  EXPECT_EQ(result.logged_starting("cmd ~X:"),
            (std::vector<std::string>{kMenuScreen, kEntryScreen, help[0], help[1], help[2]}));
  // The stored text over the dots of the blanked field, the rest of the screen as before.
  EXPECT_EQ(field(result, 2), "OLD2" + kDots.substr(4));
  EXPECT_EQ(field(result, 1), padded("OLD1"));
  EXPECT_EQ(field(result, 3), padded("OLD3"));
  EXPECT_EQ(result.cursor_row, 4);
  EXPECT_EQ(result.cursor_column, 16);

  result = disk.run(to_help + "<Esc>NEW<Enter>", block);
  // NEW replaces OLD2 while OLD3 stays, so the help neither skipped a line nor left part of XY in
  // the input.
  EXPECT_EQ(line(result.block, 2), "NEW");
  EXPECT_EQ(line(result.block, 3), "OLD3");
}

}  // namespace
