// The selection screen: its figures and switches, Caps Lock at every drawing, the choice keys
// that do not start a run, the invalid-choice warning, and the prompts of the choices.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

constexpr machine::Colour kOnCyan{0, 3};
constexpr machine::Colour kOnGreen{0, 2};
constexpr machine::Colour kOnBrown{0, 6};
constexpr machine::Colour kOnRed{0, 4};

// Job 4 goes from the load straight to the selection screen. Letters typed there arrive in the
// other case, since the screen turns Caps Lock on: a script types "y" for "Y".
qs_test::RunResult at_selection(const Disk& disk, const std::string& keys) {
  return disk.run(kLoadMembers + keys, block_for("4"));
}

int free_memory_shown(const qs_test::RunResult& result) {
  return std::stoi(result.text(13, 5, 8));
}

TEST(SelectionScreen, ShowsTheListItsFreeMemoryCountAndDrive) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1), member(2)});
  const qs_test::RunResult result = at_selection(disk, "");
  EXPECT_TRUE(result.logged("cmd ~X:S=PRSORT/"));
  EXPECT_EQ(result.text(10, 5, 9), "C:MEMBERS");
  EXPECT_EQ(result.colour(10, 5), kOnCyan);
  EXPECT_EQ(result.colour(13, 5), kOnGreen);
  EXPECT_EQ(result.text(16, 5, 3), " 2 ");
  EXPECT_EQ(result.colour(16, 6), kOnBrown);
  EXPECT_EQ(result.text(19, 5, 2), "C:");
  EXPECT_EQ(result.colour(19, 5), kOnRed);
  EXPECT_TRUE(result.logged("kbflags 64"));
  EXPECT_EQ(result.exit_status, 3);  // it waits for a choice without limit
}

// The free memory falls by the bytes of every record loaded.
TEST(SelectionScreen, FreeMemoryFallsAsTheListGrows) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1)});
  const int one = free_memory_shown(at_selection(disk, ""));
  disk.write_list("MEMBERS", {member(1), member(2)});
  const int two = free_memory_shown(at_selection(disk, ""));
  const int record_bytes = 5 + 8 + 4 + 11 + 2 + 5 + 1;  // SMITH, 2 ELM ST, JOHN, ... A
  EXPECT_EQ(one - two, record_bytes);
  EXPECT_LT(one, 60000);
}

// A list that holds more than the text space leaves nothing free, never less: 500 records of
// long fields, or one record of one very long field.
TEST(SelectionScreen, FreeMemoryNeverFallsBelowZero) {
  Disk disk;
  std::vector<Record> heavy;
  for (int n = 1; n <= 500; ++n)
    heavy.push_back(member(n, std::string(60, 'C'), "IL", "A", std::string(60, 'L')));
  disk.write_list("MEMBERS", heavy);
  const qs_test::RunResult full = at_selection(disk, "");
  EXPECT_EQ(full.text(13, 5, 4), " 0  ");
  EXPECT_EQ(full.text(16, 5, 5), " 500 ");

  Record one = member(1);
  one.street = std::string(70000, 'S');
  disk.write_list("MEMBERS", {one});
  EXPECT_EQ(at_selection(disk, "").text(13, 5, 4), " 0  ");
}

TEST(SelectionScreen, EachSwitchFlipsAndShowsItsState) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1)});
  const qs_test::RunResult once = at_selection(disk, "b");
  EXPECT_EQ(once.text(16, 75, 2), "ON");
  EXPECT_EQ(once.colour(16, 75), kBrightWhite);
  EXPECT_EQ(once.text(17, 75, 2), "  ");
  EXPECT_EQ(at_selection(disk, "bB").text(16, 75, 2), "  ");
  EXPECT_EQ(at_selection(disk, "c").text(17, 75, 2), "ON");
  EXPECT_EQ(at_selection(disk, "cC").text(17, 75, 2), "  ");
}

TEST(SelectionScreen, KeysThatAreNoChoiceShowTheWarningAndTheScreenAgain) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1)});
  for (const char* key : {"x", "<Up>", "<F1>", "<Enter>"}) {
    const qs_test::RunResult result = at_selection(disk, key);
    EXPECT_TRUE(logged_in_order(
        result, {"text 2 10 Q0    THAT IS NOT A VALID CHOICE.! TRY AGAIN.!", kRefusedTone,
                 "text 3 1 90 THAT IS NOT A VALID CHOICE...!! TRY AGAIN..!!!",
                 "text 22 1 90 THAT IS NOT A VALID CHOICE...!! TRY AGAIN..!!!", "pause 0.5",
                 "cmd ~X:S=PRSORT/"}))
        << key;
    EXPECT_EQ(result.count_logged("cmd ~X:S=PRSORT/"), 2) << key;
  }
  // "M" is a choice that does nothing: the screen again, without the warning.
  const qs_test::RunResult m = at_selection(disk, "mM");
  EXPECT_EQ(m.count_logged("cmd ~X:S=PRSORT/"), 3);
  EXPECT_FALSE(m.logged(kRefusedTone));
}

// Caps Lock turned off at the screen is on again when the screen is drawn next.
TEST(SelectionScreen, EveryDrawingTurnsCapsLockOn) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1)});
  const qs_test::RunResult result = at_selection(disk, "<CapsLock>b");
  EXPECT_TRUE(
      logged_in_order(result, {"kbflags 64", "kbflags 0", "cmd ~X:S=PRSORT/", "kbflags 64"}));
  EXPECT_EQ(result.text(16, 75, 2), "ON");
}

TEST(SelectionScreen, LeavingChoices) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1)});
  const qs_test::RunResult zero = at_selection(disk, "0");
  EXPECT_TRUE(zero.logged(kNormalExit));
  EXPECT_TRUE(zero.printer.empty());

  // "R": the return-address review, then the normal end, whatever the review did.
  const qs_test::RunResult review = at_selection(disk, "r3");
  EXPECT_TRUE(logged_in_order(
      review, {"cmd ~X:S=ADDRESS,(1,1),(16,59),(7,10)/", "cmd ~X:S=STAMP,(1,1),(16,59),(8,10)/"}));
  EXPECT_EQ(review.block[kReturnFlag], "NO");
  EXPECT_EQ(review.exit_status, 3);  // the stamp review waits
  EXPECT_TRUE(at_selection(disk, "R1").logged(kNormalExit));

  // "F" loads another list and comes back; "q" at its prompt ends MAILRUN.
  disk.write_list("OTHER", {member(2), member(3)});
  const qs_test::RunResult other = at_selection(disk, "fother<Enter>");
  EXPECT_EQ(other.text(10, 5, 7), "C:OTHER");
  EXPECT_EQ(other.text(16, 5, 3), " 2 ");
  EXPECT_TRUE(at_selection(disk, "Fq<Enter>").logged(kNormalExit));
}

// Each prompt at its place in yellow, the answer echoed after it.
TEST(SelectionScreen, PromptsStandAtTheirPlaces) {
  struct Asked {
    std::string keys;
    int row, column;
    std::string prompt;
  };
  const Asked cases[] = {
      {"2", 21, 35, "WHAT NAME.. "},
      {"3", 21, 35, " WHAT CITY ."},
      {"4", 23, 20, "WHAT STATE CODE ARE YOU ADDRESSING."},
      {"5", 21, 35, "WHAT ZIP CODE"},
      {"6", 21, 35, "WHAT CLASS CODE "},
      {"71<Enter>", 22, 35, "LAST RECORD NUMBER........."},
      {"8", 21, 35, "ENTER RECORD NUM.. "},
      {"9x<Enter>", 22, 35, "WHAT CLASS CODE. "},
      {"a", 23, 10, " WHAT STATE CODE. "},
      {"Ax<Enter>", 23, 35, "WHAT CLASS CODE.  "},
  };
  Disk disk;
  disk.write_list("MEMBERS", {member(1)});
  for (const Asked& c : cases) {
    const qs_test::RunResult result = at_selection(disk, c.keys + "ab, \"c");
    const int length = static_cast<int>(c.prompt.size());
    EXPECT_EQ(result.text(c.row, c.column, length), c.prompt) << c.keys;
    EXPECT_EQ(result.colour(c.row, c.column + length - 1), kYellow) << c.keys;
    // Commas and quotes are typed as they are; Caps Lock gives the letters in capitals.
    EXPECT_EQ(result.text(c.row, c.column + length, 6), "AB, \"C") << c.keys;
  }
}

TEST(SelectionScreen, TheStateCodesComeOverTheScreenOrOnAClearedOne) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1)});
  const qs_test::RunResult over = at_selection(disk, "4");
  const std::vector<std::string> on_top = log_since_last(over, "cmd ~X:S=PRSORT/");
  EXPECT_EQ(std::count(on_top.begin(), on_top.end(), "cmd ~X:S=STATES/"), 1);
  EXPECT_EQ(std::count(on_top.begin(), on_top.end(), "cls"), 0);
  EXPECT_EQ(over.text(23, 20, 35), "WHAT STATE CODE ARE YOU ADDRESSING.");
  EXPECT_EQ(over.text(2, 4, 10), "AL ALABAMA");
  const qs_test::RunResult cleared = at_selection(disk, "A");
  const std::vector<std::string> after = log_since_last(cleared, "cmd ~X:S=PRSORT/");
  EXPECT_EQ(std::count(after.begin(), after.end(), "cls"), 1);
  EXPECT_TRUE(logged_in_order(cleared, {"cls", "cmd ~X:S=STATES/"}));
}

// A record number that is not a number is asked again, with a word on the next line.
TEST(SelectionScreen, ARecordRangeNeedsNumbers) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1), member(2)});
  const qs_test::RunResult asked = at_selection(disk, "7two<Enter>");
  EXPECT_EQ(asked.text(22, 35, 20), "PLEASE TYPE A NUMBER");
  EXPECT_EQ(asked.text(21, 62, 3), "   ");  // the refused answer is gone
  EXPECT_EQ(asked.cursor_row, 21);
  EXPECT_EQ(asked.cursor_column, 62);

  const qs_test::RunResult printed = at_selection(disk, "7two<Enter>2<Enter>2<Enter>n");
  EXPECT_EQ(streets_printed(printed.printer), streets({2}));
}

}  // namespace
