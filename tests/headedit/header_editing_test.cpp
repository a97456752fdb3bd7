// Header editing: the sections, the question, the command keys while a line is typed, the
// show-header step with its centred stamp, and the refused characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headedit/header_parts.h"
#include "tests/headedit/headedit_run.h"

namespace headedit_test {
namespace {

// Enter on a line with nothing typed keeps what it holds, so these pass the six return lines or
// the four permit lines unchanged.
const std::string kSixEnters = repeat("<Enter>", 6);
const std::string kFourEnters = repeat("<Enter>", 4);

// ---- the question ----

struct QuestionCase {
  const char* name;
  std::string keys;
  Header header;  // as handed back
  std::string return_flag, permit_flag;
  std::string last_screen;  // the last screen command of the run
};

void PrintTo(const QuestionCase& c, std::ostream* out) {
  *out << c.name << " (" << c.keys << ")";
}

class Question : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(Question, TotalHeaderEditEndsAsTheAnswerSays) {
  const QuestionCase& c = GetParam();
  // The run ends when the keys are used up, so a case can stop with the question still open and
  // look at the block as it is then.
  const qs_test::RunResult result = run_headedit(c.keys, block_with());
  EXPECT_EQ(header_of(result.block), c.header);
  EXPECT_EQ(result.block[kReturnFlag], c.return_flag);
  EXPECT_EQ(result.block[kPermitFlag], c.permit_flag);
  const std::vector<std::string> commands = result.logged_starting("cmd ");
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.back(), c.last_screen);
}

const Header kTyped{"OFFICE", "1 MAIN ST", "", "", "", "", "PERMIT 5", "", "", ""};
// Two typed lines and four bare Enters pass the six return lines, one typed line and three Enters
// the four permit lines. The keys end at the question; the answer is left to the case.
const std::string kTypeTotal = kEditTotal + "OFFICE<Enter>1 MAIN ST<Enter>" + repeat("<Enter>", 4) +
                               "PERMIT 5<Enter>" + repeat("<Enter>", 3);

INSTANTIATE_TEST_SUITE_P(
    Answers, Question,
    ::testing::Values(
        QuestionCase{"YesSetsBothFlags", kTypeTotal + "Y", kTyped, "YES", "YES", kMainScreen},
        QuestionCase{"SmallYToo", kTypeTotal + "y", kTyped, "YES", "YES", kMainScreen},
        // Both sections have been passed, so their flags are already set while the question
        // waits.
        QuestionCase{"WaitingAtTheQuestion", kTypeTotal, kTyped, "YES", "YES", kQuestionBox},
        QuestionCase{"WrongKeysKeepTheQuestion", kTypeTotal + "x<Esc><Enter>", kTyped, "YES", "YES",
                     kQuestionBox},
        QuestionCase{"NoStartsAgainAtReturnLineOneKeepingTheLines",
                     kTypeTotal + "N" + "HOME<Enter>",
                     {"HOME", "1 MAIN ST", "", "", "", "", "PERMIT 5", "", "", ""},
                     "YES",
                     "YES",
                     kEditingScreen},
        QuestionCase{"SmallNThenYes", kTypeTotal + "n" + kSixEnters + kFourEnters + "Y", kTyped,
                     "YES", "YES", kMainScreen}),
    CaseName());

TEST(Question, DrawsTheEditingScreenAfreshAndAWrongKeySoundsTheQuestionTone) {
  const qs_test::RunResult result = run_headedit(kTypeTotal + "x" + "N");
  const int box = index_of(result, kQuestionBox);
  ASSERT_GT(box, 0);
  // The editing screen, the header on it (only texts), then the box.
  int screen = box - 1;
  while (screen > 0 && result.log[static_cast<std::size_t>(screen)].starts_with("text ")) --screen;
  EXPECT_EQ(result.log[static_cast<std::size_t>(screen)], kEditingScreen);
  const std::vector<std::string> header(result.log.begin() + screen + 1, result.log.begin() + box);
  EXPECT_EQ(header.front(), "text 10 6 E0 OFFICE");
  // PERMIT 5 has 8 characters in a field of 19: half of 11 is 5.5, which goes up to 6 leading
  // blanks, after the one blank that separates the parts of the log line.
  EXPECT_NE(std::find(header.begin(), header.end(), "text 11 36 E0       PERMIT 5"), header.end());
  const std::vector<std::string> after = log_after_last(result, kQuestionBox);
  ASSERT_GE(after.size(), 4u);
  EXPECT_EQ(after[1], kQuestionTone);
  EXPECT_EQ(after[2], kEditingScreen);
  EXPECT_EQ(after[3], "text 10 6 E0 OFFICE");
}

TEST(Question, EnterOnEveryLineThenYesKeepsTheLinesAndStillSetsTheFlag) {
  const qs_test::RunResult result =
      run_headedit(kEditReturn + kSixEnters + "Y", block_with(Header{}));
  EXPECT_EQ(header_of(result.block), Header{});
  // The flag follows from passing the section, not from its content. The permit flag starts empty
  // and comes back as NO.
  EXPECT_EQ(result.block[kReturnFlag], "YES");
  EXPECT_EQ(result.block[kPermitFlag], "NO");
}

TEST(Question, ReturnAddressAloneGoesToTheQuestionAfterLineSix) {
  machine::CommonBlock block = block_with_old_header();
  block[kReturnFlag] = "NO";
  block[kPermitFlag] = "NO";
  const qs_test::RunResult result = run_headedit(kEditReturn + kSixEnters + "Y", block);
  EXPECT_EQ(header_of(result.block), kOldHeader);
  EXPECT_EQ(result.block[kReturnFlag], "YES");
  EXPECT_EQ(result.block[kPermitFlag], "NO");
  EXPECT_EQ(result.count_logged(kQuestionBox), 1);
}

TEST(Question, NoWithThePermitStampStartsAgainAtPermitLineOne) {
  const qs_test::RunResult result =
      run_headedit(kEditPermit + "A<Enter>B<Enter><Enter><Enter>" + "N" + "C<Enter>" + "<Ins>Y");
  EXPECT_EQ(result.block[kPermitSlot], "C");
  EXPECT_EQ(result.block[kPermitSlot + 1], "B");
  EXPECT_EQ(result.block[kReturnSlot], "");
  EXPECT_EQ(result.block[kPermitFlag], "YES");
  EXPECT_EQ(result.block[kReturnFlag], "NO");
}

// ---- the command keys while a line is typed ----

// Flags "NO" at the start show which step set them.
machine::CommonBlock old_header_not_entered() {
  machine::CommonBlock block = block_with_old_header();
  block[kReturnFlag] = "NO";
  block[kPermitFlag] = "NO";
  return block;
}

enum class Flags { kEntered, kNotEntered };  // both flags "YES" or both "NO" at the start

struct KeyCase {
  const char* name;
  // Chosen so that a change shows: cases that expect a flag to be cleared start from YES, cases
  // that expect one to be set or left alone start from NO.
  Flags start;
  std::string keys;
  Header header;
  std::string return_flag, permit_flag;  // as handed back
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name << " (" << c.keys << ")";
}

class CommandKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CommandKey, ActsOnTheLinesAndTheFlags) {
  const KeyCase& c = GetParam();
  const qs_test::RunResult result = run_headedit(
      c.keys, c.start == Flags::kEntered ? block_with_old_header() : old_header_not_entered());
  EXPECT_EQ(header_of(result.block), c.header);
  EXPECT_EQ(result.block[kReturnFlag], c.return_flag);
  EXPECT_EQ(result.block[kPermitFlag], c.permit_flag);
}

const Header kEmpty{};
INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKey,
    ::testing::Values(
        KeyCase{"EscKeepsTheLinesEnteredAndDropsTheLineTyped",
                Flags::kNotEntered,
                kEditTotal + "A<Enter>B<Enter>CC<Esc>",
                {"A", "B", "RET3", "RET4", "RET5", "RET6", "PMT1", "PMT2", "PMT3", "PMT4"},
                "NO",
                "NO"},
        KeyCase{"EscInThePermitSectionAfterTheReturnAddressWasPassed", Flags::kNotEntered,
                kEditTotal + kSixEnters + "<Enter>X<Esc>", kOldHeader, "YES", "NO"},
        KeyCase{"EndOnTheTotalHeaderEmptiesAllTenLines", Flags::kEntered,
                kEditTotal + "A<Enter><End>", kEmpty, "NO", "NO"},
        KeyCase{"EndOnTheReturnAddressEmptiesItsSixLines",
                Flags::kEntered,
                kEditReturn + "<End>",
                {"", "", "", "", "", "", "PMT1", "PMT2", "PMT3", "PMT4"},
                "NO",
                "YES"},
        KeyCase{"EndOnThePermitStampEmptiesItsFourLines",
                Flags::kEntered,
                kEditPermit + "<End>",
                {"RET1", "RET2", "RET3", "RET4", "RET5", "RET6", "", "", "", ""},
                "YES",
                "NO"},
        KeyCase{"DelOnPermitLineTwoEmptiesAllAndStartsAgainAtPermitLineOne",
                Flags::kEntered,
                kEditTotal + kSixEnters + "<Enter><Del>" + "NEW<Enter>",
                {"", "", "", "", "", "", "NEW", "", "", ""},
                "NO",
                "NO"},
        KeyCase{"DelOnTheReturnAddressStartsAgainAtItsLineOne",
                Flags::kEntered,
                kEditReturn + "<Enter><Enter><Del>" + "FIRST<Enter>",
                {"FIRST", "", "", "", "", "", "PMT1", "PMT2", "PMT3", "PMT4"},
                "NO",
                "YES"},
        KeyCase{"HomeEmptiesTheLineAndGoesOnWithTheNext",
                Flags::kNotEntered,
                kEditTotal + "<Enter><Home>X<Enter>",
                {"RET1", "", "X", "RET4", "RET5", "RET6", "PMT1", "PMT2", "PMT3", "PMT4"},
                "NO",
                "NO"},
        KeyCase{"HomeOnReturnLineSixOfTheTotalHeaderGoesOnWithPermitLineOne",
                Flags::kNotEntered,
                kEditTotal + repeat("<Enter>", 5) + "<Home>" + "P<Enter>",
                {"RET1", "RET2", "RET3", "RET4", "RET5", "", "P", "PMT2", "PMT3", "PMT4"},
                "YES",
                "NO"},
        KeyCase{"InsOnReturnLineThreeThenYesSetsBothFlags", Flags::kNotEntered,
                kEditTotal + "<Enter><Enter><Ins>Y", kOldHeader, "YES", "YES"}),
    CaseName());

TEST(CommandKey, HomeOnPermitLineFourShowsTheQuestionAtOnceWithoutThePermitFlag) {
  const qs_test::RunResult result =
      run_headedit(kEditPermit + repeat("<Enter>", 3) + "<Home>", old_header_not_entered());
  EXPECT_EQ(result.block[kPermitSlot + 3], "");
  EXPECT_EQ(result.block[kPermitFlag], "NO");
  EXPECT_EQ(result.logged_starting("cmd ").back(), kQuestionBox);
}

TEST(CommandKey, HomeOnReturnLineSixOfTheReturnAddressSetsItsFlagAndAsks) {
  const qs_test::RunResult result =
      run_headedit(kEditReturn + repeat("<Enter>", 5) + "<Home>", old_header_not_entered());
  EXPECT_EQ(result.block[kReturnSlot + 5], "");
  EXPECT_EQ(result.block[kReturnFlag], "YES");
  EXPECT_EQ(result.logged_starting("cmd ").back(), kQuestionBox);
}

TEST(CommandKey, HomeWritesTheFieldFullOfDots) {
  const qs_test::RunResult result = run_headedit(kEditTotal + "<Enter><Home>");
  EXPECT_TRUE(result.logged("text 11 6 F0 " + std::string(26, '.')));
  EXPECT_EQ(result.text(11, 6, 26), std::string(26, '.'));
}

TEST(CommandKey, DelShowsTheEditingScreenWithoutTheClearedLines) {
  const qs_test::RunResult result =
      run_headedit(kEditTotal + "<Enter><Del>", block_with_old_header());
  for (int row = 10; row <= 15; ++row) EXPECT_EQ(result.text(row, 6, 26), std::string(26, ' '));
  for (int row = 11; row <= 14; ++row) EXPECT_EQ(result.text(row, 36, 19), std::string(19, ' '));
  EXPECT_EQ(result.cursor_row, 10);
  EXPECT_EQ(result.cursor_column, 6);
}

TEST(CommandKey, AltHShowsTheHelpPageUntilEscThenTheLineIsTypedAgain) {
  const qs_test::RunResult result = run_headedit(
      kEditTotal + "<Enter>XY<Alt-H>" + "a<Enter><Space><Ins>" + "<Esc>", block_with_old_header());

  // Starting from the last dots on row 11 shows that they were written before the help page and
  // not again after it. The commands that follow keep the display as #1, show the page and bring
  // #1 back.
  const std::vector<std::string> from_dots =
      log_after_last(result, "text 11 6 F0 " + std::string(26, '.'));
  ASSERT_GE(from_dots.size(), 5u);
  EXPECT_EQ(from_dots[1], "cmd ~X:B=#1/");
  EXPECT_EQ(from_dots[2], "cmd ~X:S=HELP1/");
  EXPECT_EQ(from_dots[3], "cmd ~X:S=#1/");
  EXPECT_EQ(from_dots[4], "text 11 6 F0 RET2");
  // The letter, Enter, Space and Ins pressed on the help page do nothing and sound no tone. Esc
  // closes the page without ending the editing.
  EXPECT_TRUE(result.logged_starting("tone").empty());
  // The line being typed was dropped; its entry is going again.
  EXPECT_EQ(result.block[kReturnSlot + 1], "RET2");
  // The display brought back still holds the 26 dots, and RET2 covers the first four of them: 4 +
  // 22 = 26.
  EXPECT_EQ(result.text(11, 6, 26), "RET2" + std::string(22, '.'));
  EXPECT_EQ(result.cursor_row, 11);
  EXPECT_EQ(result.cursor_column, 6);
}

TEST(CommandKey, AltHInThePermitSectionWritesTheLineUncentred) {
  const qs_test::RunResult result =
      run_headedit(kEditPermit + "<Enter><Enter><Alt-H><Esc>", block_with_old_header());
  EXPECT_TRUE(result.logged("text 13 36 F0 " + std::string(19, '.')));
  // Centred, PMT3 would get 8 leading blanks (half of 15, going up); a line being typed starts at
  // column 36 itself.
  EXPECT_EQ(result.logged_starting("text").back(), "text 13 36 F0 PMT3");
  EXPECT_EQ(result.text(13, 36, 19), "PMT3" + std::string(15, '.'));
}

// ---- typing ----

TEST(Typing, QuoteAndCommaAreRefusedInEveryHeaderLine) {
  // <34> is the double quote by its character code. Two refused characters in each of the two
  // typed lines give the four tones.
  const qs_test::RunResult result = run_headedit(
      kEditTotal + "A<34>B,C<Enter>" + repeat("<Enter>", 5) + "P,<34>Q<Enter><Esc>", block_with());
  EXPECT_EQ(result.block[kReturnSlot], "ABC");
  EXPECT_EQ(result.block[kPermitSlot], "PQ");
  EXPECT_EQ(result.count_logged(kRefusedTone), 4);
}

TEST(Typing, LinesAreAtMost26And19Characters) {
  // Each line gets one character too many, 27 for 26 and 20 for 19. The surplus one is refused
  // with a tone and the rest is stored.
  const qs_test::RunResult result =
      run_headedit(kEditTotal + std::string(27, 'R') + "<Enter>" + repeat("<Enter>", 5) +
                   std::string(20, 'P') + "<Enter><Esc>");
  EXPECT_EQ(result.block[kReturnSlot], std::string(26, 'R'));
  EXPECT_EQ(result.block[kPermitSlot], std::string(19, 'P'));
  EXPECT_EQ(result.count_logged(kRefusedTone), 2);
}

TEST(Typing, BlanksAloneDoNotEmptyALine) {
  // Enter after nothing but blanks keeps the stored line, as a bare Enter does; Home is the key
  // that empties a single line.
  const qs_test::RunResult result =
      run_headedit(kEditReturn + "   <Enter><Esc>", block_with_old_header());
  EXPECT_EQ(result.block[kReturnSlot], "RET1");
}

// ---- the show-header step ----

TEST(ShowHeader, EditingScreenShowsTheReturnAddressAndTheCentredStamp) {
  const Header header{"OFFICE",
                      "",
                      "",
                      "",
                      "",
                      "LAST LINE 26 CHARACTERS..",
                      "BULK RATE MAIL 0015",               // 19
                      "U S POSTAGE PAID",                  // 16: lead 2 (1.5 goes up)
                      "PERMIT NO 5",                       // 11: lead 4
                      "A LINE LOADED FROM A FILE, LONG"};  // 31: lead 6, written whole
  const qs_test::RunResult result = run_headedit(kEditPermit, block_with(header));

  EXPECT_EQ(result.text(10, 6, 7), "OFFICE ");
  EXPECT_EQ(result.text(15, 6, 26), "LAST LINE 26 CHARACTERS.. ");
  EXPECT_EQ(result.colour(10, 6), kBase);
  EXPECT_EQ(result.text(11, 36, 19), "BULK RATE MAIL 0015");
  EXPECT_EQ(result.text(12, 36, 19), "  U S POSTAGE PAID ");
  EXPECT_EQ(result.text(13, 36, 19), "    PERMIT NO 5    ");
  // A line longer than the field is moved right by half the excess: 31 - 19 = 12 gives 6 blanks,
  // then all 31 characters follow. That makes 37 columns, running past the field's end at column
  // 54.
  EXPECT_EQ(result.text(14, 36, 37), "      A LINE LOADED FROM A FILE, LONG");
  EXPECT_TRUE(result.logged("text 12 36 E0   U S POSTAGE PAID"));
}

}  // namespace
}  // namespace headedit_test
