// The card-face jobs: the copies prompt and its answers, the copy numbers on the panel, the
// keys between copies, Caps Lock for the stamp-only job, and printer failures in the middle of
// a job.
#include <gtest/gtest.h>

#include "machine/printer.h"
#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

// The lines of one message-only card.
int message_only_lines() {
  return printed_lines(expected_card("message_only"));
}

qs_test::RunResult run_with_printer_fault(const std::string& keys, const std::string& job, int line,
                                          int code) {
  qs_test::TempDir folder;
  qs_test::RunRequest request;
  request.program = "MAILRUN";
  request.keys = keys;
  request.block = block_for(job);
  request.drives = {{'C', folder.path()}};
  request.printer_faults = {{line, code}};
  return qs_test::run(request);
}

TEST(CopiesPrompt, ShowsTheJobsTitleAndTheAnswer) {
  struct Title {
    const char* job;
    std::string title;
  };
  for (const Title& c : {Title{"3", "       PRINTING RETURN ADDRESS AND MESSAGE"},
                         Title{"5", "             PRINTING STAMP IMAGE ONLY"},
                         Title{"6", "            PRINTING MAILER MESSAGE ONLY"}}) {
    Disk disk;
    const qs_test::RunResult result = disk.run("12", block_for(c.job));
    EXPECT_EQ(result.text(14, 12, static_cast<int>(c.title.size())), c.title) << c.job;
    EXPECT_EQ(result.colour(14, 12), kBlackOnWhite);
    // The typed answer is echoed where it is typed, the cursor after it.
    EXPECT_EQ(result.text(16, 57, 2), "12");
    EXPECT_EQ(result.cursor_row, 16);
    EXPECT_EQ(result.cursor_column, 59);
  }
}

// The copies count is the number the answer begins with; the cards printed show it.
TEST(CopiesPrompt, TheAnswerGivesTheCopiesCount) {
  struct Answer {
    std::string typed;
    int cards;
  };
  for (const Answer& c : {Answer{"2", 2}, Answer{" 3", 3}, Answer{"2.5", 2}, Answer{"x", 0},
                          Answer{"", 0}, Answer{"-1", 0}, Answer{"0", 0}, Answer{"1,2", 1}}) {
    Disk disk;
    const qs_test::RunResult result = disk.run(c.typed + "<Enter>Y", block_for("6"));
    EXPECT_EQ(printed_lines(result.printer), c.cards * message_only_lines())
        << '"' << c.typed << '"';
    EXPECT_TRUE(result.logged(kNormalExit)) << '"' << c.typed << '"';
  }
}

// Paused after copy 1, the printing display shows the answer after one blank at column 56 and
// the copy number between blanks below it, both black on white.
TEST(CopiesPrompt, ThePrintingDisplayShowsTheAnswerAndTheCopyNumber) {
  Disk disk;
  const qs_test::RunResult result = disk.run(" 3<Enter>Y<ahead><Esc>", block_for("6"));
  EXPECT_EQ(result.text(16, 56, 4), "  3 ");
  EXPECT_EQ(result.colour(16, 56), kBlackOnWhite);
  EXPECT_EQ(result.text(18, 56, 3), " 1 ");
  EXPECT_EQ(result.colour(18, 57), kBlackOnWhite);
  EXPECT_TRUE(result.logged("cmd ~X:S=PRTOPUT,(1,1),(4,59),(19,11)/"));
}

TEST(CopiesPrompt, AnAnswerOfMoreThanThreeCharactersIsErasedAndAskedAgain) {
  Disk disk;
  const qs_test::RunResult asked = disk.run("1000<Enter>", block_for("6"));
  EXPECT_EQ(asked.text(16, 56, 6), "      ");
  EXPECT_EQ(asked.cursor_row, 16);
  EXPECT_EQ(asked.cursor_column, 57);
  EXPECT_FALSE(asked.logged("cmd ~X:S=CONFIRM2/"));

  const qs_test::RunResult printed = disk.run("1000<Enter>1<Enter>Y", block_for("6"));
  EXPECT_EQ(printed_lines(printed.printer), message_only_lines());
}

TEST(CopiesLoop, ShowsEachCopyNumberAndPrintsEveryCopy) {
  Disk disk;
  const qs_test::RunResult result = disk.run("3<Enter>Y1", block_for("3"));
  EXPECT_EQ(result.printer, repeat(expected_card("address_and_message"), 3));
  EXPECT_TRUE(result.logged("cmd ~X:S=#2/"));
}

// Keys typed ahead wait in the keyboard: the key check after each copy takes one of them.
TEST(CopiesLoop, EndStopsAfterTheCopyBeingPrinted) {
  Disk disk;
  const qs_test::RunResult result = disk.run("5<Enter>Y1<ahead><End>", block_for("3"));
  EXPECT_EQ(result.printer, expected_card("address_and_message"));
  EXPECT_TRUE(result.logged(kNormalExit));

  const qs_test::RunResult later = disk.run("5<Enter>Y<ahead>x<ahead><End>", block_for("6"));
  EXPECT_EQ(printed_lines(later.printer), 2 * message_only_lines());
}

TEST(CopiesLoop, EscPausesUntilAKeyAndThePrintingGoesOn) {
  Disk disk;
  const qs_test::RunResult result = disk.run("2<Enter>Y<ahead><Esc><End>", block_for("6"));
  // The key that ends the pause is taken: End does not stop the run.
  EXPECT_EQ(printed_lines(result.printer), 2 * message_only_lines());
  EXPECT_TRUE(logged_in_order(
      result, {"cmd ~X:B=#2/", "cmd ~X:S=PRTOPUT,(1,1),(4,59),(19,11)/", "cmd ~X:S=#2/"}));
}

TEST(StampOnlyJob, ReadsNoKeysAndEndsWithTheNormalPitchByte) {
  Disk disk;
  const qs_test::RunResult result = disk.run("2<Enter>1<ahead><End><ahead><Esc>", block_for("5"));
  EXPECT_EQ(result.printer, expected_card("stamp_only_two_copies"));
  EXPECT_EQ(result.printer.back(), '\x12');
  EXPECT_TRUE(result.logged(kNormalExit));

  const qs_test::RunResult none = disk.run("0<Enter>1", block_for("5"));
  EXPECT_EQ(none.printer, "\x12");
}

TEST(StampOnlyJob, TurnsCapsLockOnBeforePrinting) {
  Disk disk;
  const qs_test::RunResult result = disk.run("1<Enter>1", block_for("5"));
  EXPECT_TRUE(result.logged("kbflags 64"));
  const qs_test::RunResult on_already = disk.run("<CapsLock>1<Enter>1", block_for("5"));
  EXPECT_FALSE(on_already.logged("kbflags 0"));  // already on, it stays on
}

// A printer fault shows its box until a key, then the job begins again at its copies prompt;
// the card that failed is not printed again.
TEST(CardFacePrinterFaults, FaultOrPaperOutStartsTheJobAgain) {
  for (const int code : {25, 27}) {
    const qs_test::RunResult result =
        run_with_printer_fault("3<Enter>Y<Space>", "6", message_only_lines() + 5, code);
    EXPECT_TRUE(logged_in_order(result, {"cmd ~X:S=004,(1,1),(8,51),(10,15)/", "cmd ~X:S=#2/",
                                         "cmd ~X:S=PRTOPUT,(11,1),(24,80).(11,1)/"}))
        << code;
    EXPECT_EQ(printed_lines(result.printer), message_only_lines() + 4) << code;
    EXPECT_EQ(result.exit_status, 3);  // waiting at the copies prompt
  }
  // Asked again, the job runs to its end.
  const qs_test::RunResult again =
      run_with_printer_fault("3<Enter>Y<Space>1<Enter>Y", "6", message_only_lines() + 5, 27);
  EXPECT_EQ(printed_lines(again.printer), 2 * message_only_lines() + 4);
  EXPECT_TRUE(again.logged(kNormalExit));
}

// A printer file on a full disk: the cards are written before each key check, so the copy that
// could not be written brings the fault prompt, and after a key the job starts again. The fault
// prompt's own wait does not try the printer again.
TEST(CardFacePrinterFaults, APrinterFileOnAFullDiskIsPaperRunOut) {
  machine::FileSink full_disk("/dev/full");
  qs_test::TempDir folder;
  qs_test::RunRequest request;
  request.program = "MAILRUN";
  request.keys = "3<Enter>Y";
  request.block = block_for("6");
  request.drives = {{'C', folder.path()}};
  request.printer = &full_disk;
  const qs_test::RunResult waiting = qs_test::run(request);
  EXPECT_EQ(waiting.count_logged("cmd ~X:S=004,(1,1),(8,51),(10,15)/"), 1);
  EXPECT_EQ(waiting.text(18, 56, 3), " 1 ");  // the first copy did not get through
  EXPECT_EQ(waiting.exit_status, 3);

  request.keys += "<Space>";
  const qs_test::RunResult again = qs_test::run(request);
  EXPECT_TRUE(logged_in_order(again, {"cmd ~X:S=004,(1,1),(8,51),(10,15)/", "cmd ~X:S=#2/",
                                      "cmd ~X:S=PRTOPUT,(11,1),(24,80).(11,1)/"}));
}

TEST(CardFacePrinterFaults, ATimeOutEndsMailrunAfterItsBox) {
  const qs_test::RunResult result = run_with_printer_fault("3<Enter>Y", "6", 3, 24);
  EXPECT_TRUE(logged_in_order(
      result, {"cmd ~X:S=003,(1,1),(8,51),(10,15)/", "pause 3", kNormalExit, "chain MAILER"}));
  EXPECT_EQ(printed_lines(result.printer), 2);
}

}  // namespace
