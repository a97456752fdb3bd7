// NOTEEDIT's start-up and message menu: the flag defaults, what the menu shows, how the
// highlight moves, the keys it ignores and the hand-back to MAILER with the block.
#include <gtest/gtest.h>

#include "tests/noteedit/noteedit_run.h"

namespace {

using namespace noteedit_test;

// Tests count items from 1, so item n is kItems[n - 1]. Each text is 33 characters long, the width
// of the bar from column 31 to 63.
const char* const kItems[] = {
    "ENTER A NEW POST CARD MESSAGE....",
    "LOAD MESSAGE FROM THE DISK FILES.",
    "SAVE MESSAGE TO THE DISK FILE....",
    "RETURN TO THE MAIN POSTCARD MENU.",
};

// The first two fields go into slots 16 and 17 before the run. The value in shown is expected
// twice, in slot 16 and on the screen; second_after is checked in the block only.
struct FlagCase {
  const char* message_flag;
  const char* second_flag;
  const char* shown;
  const char* second_after;
};

void PrintTo(const FlagCase& c, std::ostream* out) {
  *out << "flags \"" << c.message_flag << "\", \"" << c.second_flag << "\"";
}

class StartUpFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(StartUpFlags, EmptyFlagsBecomeNoEachOnItsOwn) {
  const FlagCase& c = GetParam();
  machine::CommonBlock block = block_with();
  block[16] = c.message_flag;
  block[17] = c.second_flag;
  // No keys are typed, so a change in the flags comes from the start-up alone.
  const auto result = Disk().run("", block);
  EXPECT_EQ(result.block[16], c.shown);
  EXPECT_EQ(result.block[17], c.second_after);
  const std::string shown = c.shown;
  // One column more than the flag is read, so that a character left behind it would show: for
  // "NO", three columns must read "NO ".
  EXPECT_EQ(result.text(21, 60, static_cast<int>(shown.size()) + 1), shown + " ");
  EXPECT_EQ(result.colour(21, 60), kHighlight);  // 0 on 15
}

// Both flags empty, each one empty alone, and neither: the last case shows that a filled flag is
// kept as it is, even in lower case or as some other word.
INSTANTIATE_TEST_SUITE_P(Flags, StartUpFlags,
                         testing::Values(FlagCase{"", "", "NO", "NO"},
                                         FlagCase{"YES", "", "YES", "NO"},
                                         FlagCase{"", "YES", "NO", "YES"},
                                         FlagCase{"yes", "MAYBE", "yes", "MAYBE"}));

TEST(MessageMenu, ShowsTheItemsWithTheFirstHighlightedAndTheDataPath) {
  const auto result = Disk().run("", block_with({}, "DATA"));
  // The clearing must come before the drawing, or it would wipe the menu. at() throws when the log
  // is too short, which fails the test instead of reading past the end.
  EXPECT_EQ(result.log.at(1), "cls");
  EXPECT_EQ(result.log.at(2), kMenuScreen);
  for (int item = 1; item <= 4; ++item) {
    // Items stand on every second row: item 1 on row 8, item 4 on row 14.
    const int row = 6 + 2 * item;
    EXPECT_EQ(result.text(row, 31, 33), kItems[item - 1]) << "item " << item;
    // Only the bar's last column is sampled here; highlighted_item checks all 33.
    EXPECT_EQ(result.colour(row, 63), item == 1 ? kHighlight : kMenuItem) << "item " << item;
  }
  EXPECT_EQ(highlighted_item(result), 1);
  // Eight characters of path and one blank, which shows that nothing follows the closing
  // backslash.
  EXPECT_EQ(result.text(23, 39, 9), "C:\\DATA\\ ");
  EXPECT_EQ(result.colour(23, 39), (machine::Colour{15, 1}));
}

TEST(MessageMenu, DataPathWithoutDirectoryIsTheDriveRoot) {
  const auto result = Disk().run("", block_with());
  EXPECT_EQ(result.text(23, 39, 4), "C:\\ ");
}

struct MoveCase {
  const char* keys;
  int highlighted;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.keys << " -> item " << c.highlighted;
}

class HighlightMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(HighlightMoves, UpAndDownGoRoundTheFourItems) {
  const auto result = Disk().run(GetParam().keys, block_with());
  EXPECT_EQ(highlighted_item(result), GetParam().highlighted);
  // The texts are read again because moving the highlight must change colours only.
  for (int item = 1; item <= 4; ++item)
    EXPECT_EQ(result.text(6 + 2 * item, 31, 33), kItems[item - 1]);
  EXPECT_TRUE(result.logged_starting("tone").empty());
}

// The cases cross both ends: four Downs from item 1 come back to 1, and Down, Up, Up goes 2, 1, 4.
INSTANTIATE_TEST_SUITE_P(Keys, HighlightMoves,
                         testing::Values(MoveCase{"<Down>", 2}, MoveCase{"<Down><Down><Down>", 4},
                                         MoveCase{"<Down><Down><Down><Down>", 1},
                                         MoveCase{"<Up>", 4}, MoveCase{"<Up><Up>", 3},
                                         MoveCase{"<Up><Down>", 1}, MoveCase{"<Down><Up><Up>", 4}));

TEST(MessageMenu, OtherKeysDoNothingAndSoundNoTone) {
  // The leading Down puts the highlight on item 2, so that a key which sets it back to item 1
  // would be noticed.
  const auto result = Disk().run(
      "<Down>AZaz09.<Esc><Space><BS><Tab><F1><F10><Left><Right><Home><End><Ins><Del>"
      "<PgUp><Alt-H><34>",
      block_with());
  EXPECT_EQ(highlighted_item(result), 2);
  EXPECT_TRUE(result.logged_starting("tone").empty());
  EXPECT_EQ(result.count_logged(kMenuScreen), 1);
  EXPECT_EQ(result.count_logged("cls"), 1);
}

TEST(MessageMenu, ComesBackWithItemOneHighlightedAndTheCurrentFlag) {
  // Item 3, then "Q" at the file-name prompt; then a confirmed entry.
  const Disk disk;
  auto result = disk.run(kToSave + "Q<Enter>", block_with());
  EXPECT_EQ(result.count_logged(kMenuScreen), 2);
  EXPECT_EQ(highlighted_item(result), 1);

  // Thirteen Enters pass the thirteen lines and Y answers the question. The flag came in empty, so
  // the YES below stems from this entry.
  result = disk.run(kToEntry + repeat("<Enter>", kLines) + "Y", block_with());
  EXPECT_EQ(result.count_logged(kMenuScreen), 2);
  EXPECT_EQ(highlighted_item(result), 1);
  EXPECT_EQ(result.text(21, 60, 3), "YES");
}

// Every slot filled, so that a slot changed by mistake shows.
machine::CommonBlock full_block() {
  machine::CommonBlock block;
  // Each slot gets a text of its own, such as "S20", so that two slots exchanged would show as
  // well.
  for (int slot = 1; slot <= machine::kSlots; ++slot) block[slot] = "S" + std::to_string(slot);
  block[1] = "C";
  block[2] = "";
  block[16] = "NO";
  block[17] = "NO";
  block[48] = "4";
  return block;
}

TEST(HandBack, WritesTheExitBoxAtTheTopLeftAndChainsToMailer) {
  const machine::CommonBlock block = full_block();
  const auto result = Disk().run(kHandBack, block);
  EXPECT_EQ(result.exit_status, 0);
  // The next check indexes size() - 2, which would wrap round on a shorter log, so the test has to
  // stop here.
  ASSERT_GE(result.log.size(), 2U);
  EXPECT_EQ(result.log[result.log.size() - 2], "cmd ~X:S=006,(7,1),(12,51),(12,15)/");
  EXPECT_EQ(result.log.back(), "chain MAILER");
  EXPECT_EQ(result.cursor_row, 1);
  EXPECT_EQ(result.cursor_column, 1);
  EXPECT_EQ(result.block, block);
}

TEST(HandBack, CarriesTheMessageAndLeavesEveryOtherSlotAsItCame) {
  const machine::CommonBlock block = full_block();
  const auto result =
      Disk().run(kToEntry + "HELLO<Enter><Home>" + repeat("<Enter>", 11) + "y" + kHandBack, block);
  ASSERT_EQ(result.exit_status, 0);
  EXPECT_TRUE(result.logged("chain MAILER"));
  machine::CommonBlock expected = block;
  line(expected, 1) = "HELLO";
  line(expected, 2) = "";
  expected[16] = "YES";
  EXPECT_EQ(result.block, expected);
  EXPECT_EQ(result.block[48], "4");
}

}  // namespace
