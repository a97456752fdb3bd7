// The main screen, the menu bar and the edit submenu: what each key does on each item, the
// status row, the data path, and leaving for MAILER.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headedit/menus.h"
#include "tests/headedit/headedit_run.h"

namespace headedit_test {
namespace {

using headedit::EditSelection;
using headedit::MenuStep;
using Kind = MenuStep::Kind;
namespace keys = machine::keys;

// ---- the key tables, over every key the keyboard can deliver ----

struct Cell {
  // A key and the step the menu must answer it with. Keys without a cell are expected to do
  // nothing.
  machine::Key key;
  MenuStep step;
};

// Lists all 512 keys a table test goes through: codes 0 to 255 once as characters and once as
// extended keys.
std::vector<machine::Key> every_key() {
  std::vector<machine::Key> all;
  // The counter is an int because an eight-bit one would wrap from 255 to 0 and the loop would
  // never end.
  for (int code = 0; code < 256; ++code) {
    all.push_back(machine::Key::character(static_cast<std::uint8_t>(code)));
    all.push_back(machine::Key::extended(static_cast<std::uint8_t>(code)));
  }
  return all;
}

// Runs one menu item against the whole keyboard, so a table must name each key that acts on that
// item. A key that acts without being listed fails just as a listed key with the wrong step does.
void expect_only_listed_keys_act(const headedit::Menu& menu, int item,
                                 const std::vector<Cell>& listed) {
  for (const machine::Key& key : every_key()) {
    // The default step is what an unlisted key must return. A matching cell replaces it, and if a
    // key were listed twice the later cell would count.
    MenuStep expected{};
    for (const Cell& cell : listed)
      if (cell.key == key) expected = cell.step;
    // EXPECT rather than ASSERT lets the loop go on, so one run reports all the wrong keys of the
    // item. The message gives code, scan and kind because many keys have no printable form.
    EXPECT_EQ(headedit::menu_step(menu, item, key), expected)
        << "item " << item << ", key " << int(key.code()) << "," << int(key.scan())
        << (key.is_extended() ? " (extended)" : "");
  }
}

MenuStep bar(int item) {
  return {Kind::kBarTo, item};
}
MenuStep to(Kind kind) {
  return {kind};
}
// The item is 0 here: an edit step says where to go by its selection, and the comparison covers
// both.
MenuStep edit(EditSelection selection) {
  return {Kind::kEdit, 0, selection};
}

// The bar runs in a ring of four: Down goes 1, 2, 3, 4 and back to 1, Up the other way. Right is
// listed for item 1 alone, so on items 2 to 4 the helper expects it to be ignored.
TEST(MenuTables, MainMenuBarActsOnDownUpEnterAndRightOfItemOneOnly) {
  expect_only_listed_keys_act(headedit::kMainMenu, 1,
                              {{keys::kDown, bar(2)},
                               {keys::kUp, bar(4)},
                               {keys::kEnter, to(Kind::kOpenSubmenu)},
                               {keys::kRight, to(Kind::kOpenSubmenu)}});
  expect_only_listed_keys_act(
      headedit::kMainMenu, 2,
      {{keys::kDown, bar(3)}, {keys::kUp, bar(1)}, {keys::kEnter, to(Kind::kLoad)}});
  expect_only_listed_keys_act(
      headedit::kMainMenu, 3,
      {{keys::kDown, bar(4)}, {keys::kUp, bar(2)}, {keys::kEnter, to(Kind::kSave)}});
  expect_only_listed_keys_act(
      headedit::kMainMenu, 4,
      {{keys::kDown, bar(1)}, {keys::kUp, bar(3)}, {keys::kEnter, to(Kind::kLeave)}});
}

// The same ring with three items, so Up on 1 gives 3 and Down on 3 gives 1. Left goes back from
// each of them, and Right is not listed at all.
TEST(MenuTables, EditSubmenuActsOnDownUpLeftAndEnter) {
  expect_only_listed_keys_act(headedit::kEditSubmenu, 1,
                              {{keys::kDown, bar(2)},
                               {keys::kUp, bar(3)},
                               {keys::kLeft, to(Kind::kBackToMainBar)},
                               {keys::kEnter, edit(EditSelection::kTotalHeader)}});
  expect_only_listed_keys_act(headedit::kEditSubmenu, 2,
                              {{keys::kDown, bar(3)},
                               {keys::kUp, bar(1)},
                               {keys::kLeft, to(Kind::kBackToMainBar)},
                               {keys::kEnter, edit(EditSelection::kReturnAddress)}});
  expect_only_listed_keys_act(headedit::kEditSubmenu, 3,
                              {{keys::kDown, bar(1)},
                               {keys::kUp, bar(2)},
                               {keys::kLeft, to(Kind::kBackToMainBar)},
                               {keys::kEnter, edit(EditSelection::kPermitStamp)}});
}

// ---- the main screen ----

struct FlagCase {
  const char* name;
  std::string return_flag, permit_flag, third_flag;  // as handed over
  std::string shown_return, shown_permit, shown_third;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const FlagCase& c, std::ostream* out) {
  *out << c.name;
}

class StatusRow : public ::testing::TestWithParam<FlagCase> {};

// Each flag is checked twice, in the block handed on and in the text written to row 23, because a
// default could reach one and miss the other. The three cases also show that text is not
// normalised: "yes" stays in lower case and "X" stays "X".
TEST_P(StatusRow, EmptyFlagsBecomeNoAndEveryFlagIsShownInItsPlace) {
  const FlagCase& c = GetParam();
  machine::CommonBlock block = block_with();
  block[kReturnFlag] = c.return_flag;
  block[kPermitFlag] = c.permit_flag;
  block[kThirdFlag] = c.third_flag;
  const qs_test::RunResult result = run_headedit(kLeave, block);

  EXPECT_EQ(result.block[kReturnFlag], c.shown_return);
  EXPECT_EQ(result.block[kPermitFlag], c.shown_permit);
  EXPECT_EQ(result.block[kThirdFlag], c.shown_third);
  EXPECT_TRUE(result.logged("text 23 37 0F " + c.shown_return));
  EXPECT_TRUE(result.logged("text 23 55 0F " + c.shown_permit));
  // The third flag is written with 07 where the other two have 0F, so it needs its own expected
  // line.
  EXPECT_TRUE(result.logged("text 23 74 07 " + c.shown_third));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, StatusRow,
    ::testing::Values(FlagCase{"AllEmpty", "", "", "", "NO", "NO", "NO"},
                      FlagCase{"ReturnAddressYes", "YES", "", "", "YES", "NO", "NO"},
                      FlagCase{"AnyTextIsKept", "yes", "NO", "X", "yes", "NO", "X"}),
    CaseName());

TEST(MainScreen, ShowsTheFlagsTheDataPathAndTheBarOnItemOneInTheirColours) {
  machine::CommonBlock block = block_with({}, "MAIL");
  block[kReturnFlag] = "YES";
  const qs_test::RunResult result = run_headedit("", block);

  // The path takes eight characters; the ninth read is the blank after it, which shows that
  // nothing else follows the closing backslash.
  EXPECT_EQ(result.text(21, 16, 9), "C:\\MAIL\\ ");
  EXPECT_EQ(result.colour(21, 16), kBase);
  EXPECT_EQ(result.text(23, 37, 3), "YES");
  EXPECT_EQ(result.colour(23, 37), kHighlight);
  EXPECT_EQ(result.text(23, 55, 2), "NO");
  EXPECT_EQ(result.colour(23, 55), kHighlight);
  EXPECT_EQ(result.text(23, 74, 2), "NO");
  EXPECT_EQ(result.colour(23, 74), kThirdFlagColour);

  // The item is 36 characters wide, columns 5 to 40. The two colour checks below take its first
  // and last column, so a bar that is too short is noticed.
  EXPECT_EQ(result.text(9, 5, 36), "  EDIT HEADER ENTRIES  >>>>>>>>>>>> ");
  EXPECT_EQ(result.colour(9, 5), kHighlight);
  EXPECT_EQ(result.colour(9, 40), kHighlight);
  // The remaining main items and the three submenu items must stay without the bar until a key
  // moves it.
  for (int row : {12, 15, 18}) EXPECT_EQ(result.colour(row, 5), kNormal) << "row " << row;
  for (int row : {9, 12, 15}) EXPECT_EQ(result.colour(row, 43), kNormal) << "row " << row;
  EXPECT_EQ(result.text(18, 5, 36), "  RETURN TO THE QUILLSENDER MENU    ");
  EXPECT_EQ(result.text(15, 43, 34), "      EDIT PERMIT STAMP           ");
}

TEST(MainScreen, EmptyDataDirectoryGivesTheDriveTextAndOneBackslash) {
  const qs_test::RunResult result = run_headedit("");
  // The fourth character is the proof: joining an empty directory between two backslashes would
  // put a second backslash there instead of the blank.
  EXPECT_EQ(result.text(21, 16, 4), "C:\\ ");
}

// ---- moving the bar ----

struct BarCase {
  const char* name;
  std::string keys;
  // Two entries mean the submenu is open, since main item 1 keeps its highlight while the submenu
  // has a bar of its own.
  std::vector<std::pair<int, int>> highlighted;  // row, column of the items with the bar
};

void PrintTo(const BarCase& c, std::ostream* out) {
  *out << c.name << " (" << c.keys << ")";
}

class MenuBar : public ::testing::TestWithParam<BarCase> {};

// Looks at all seven item places after the keys, not just at those expected to be lit, so a bar
// left behind at its old place fails the case too.
TEST_P(MenuBar, BarStandsWhereTheKeysTookItAndOtherKeysAreSilent) {
  const BarCase& c = GetParam();
  const qs_test::RunResult result = run_headedit(c.keys);

  // Main items stand at column 5 and submenu items at column 43, three rows apart: item 3 of
  // either menu is on row 15.
  const std::vector<std::pair<int, int>> places{{9, 5},  {12, 5},  {15, 5}, {18, 5},
                                                {9, 43}, {12, 43}, {15, 43}};
  for (const auto& [row, column] : places) {
    const bool has_bar = std::find(c.highlighted.begin(), c.highlighted.end(),
                                   std::pair{row, column}) != c.highlighted.end();
    EXPECT_EQ(result.colour(row, column), has_bar ? kHighlight : kNormal)
        << "row " << row << ", column " << column;
  }
  EXPECT_TRUE(result.logged_starting("tone").empty());
  // One main screen in the log means that moving the bar, opening the submenu and going back
  // recolour the items without drawing the screen again.
  EXPECT_EQ(result.count_logged(kMainScreen), 1);
}

// In the long ignored-keys case the three Downs take the bar from 1 to 4, and the Rights and Lefts
// between them change nothing, which leaves row 18 lit. Had a Right opened the submenu, the next
// Down would have moved the wrong bar.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuBar,
    ::testing::Values(
        BarCase{"UpOnItemOneWrapsToItemFour", "<Up>", {{18, 5}}},
        BarCase{"DownOnItemFourWrapsToItemOne", "<Up><Down>", {{9, 5}}},
        BarCase{"DownTwice", "<Down><Down>", {{15, 5}}},
        BarCase{"RightOnItemsTwoToFourAndLeftOnTheBarAreIgnored",
                "<Down><Right><Left><Down><Right><Down><Right><Left>",
                {{18, 5}}},
        BarCase{"LettersAndOtherKeysAreIgnored",
                "xYq 1<Esc><Home><End><F1><Ins><Del><Tab><BS>",
                {{9, 5}}},
        BarCase{"RightOpensTheSubmenuAndItemOneStaysHighlighted", "<Right>", {{9, 5}, {9, 43}}},
        BarCase{"EnterOpensTheSubmenuToo", "<Enter>", {{9, 5}, {9, 43}}},
        BarCase{"UpOnSubmenuItemOneWrapsToItemThree", "<Right><Up>", {{9, 5}, {15, 43}}},
        BarCase{"DownOnSubmenuItemThreeWrapsToItemOne", "<Right><Up><Down>", {{9, 5}, {9, 43}}},
        BarCase{"RightAndLettersInTheSubmenuAreIgnored",
                "<Right><Down><Right>x<Esc>",
                {{9, 5}, {12, 43}}},
        BarCase{"LeftGoesBackToTheMainBarOnItemOne", "<Right><Down><Left>", {{9, 5}}},
        BarCase{"AfterLeftTheMainBarMovesAgain", "<Right><Left><Down>", {{12, 5}}}),
    CaseName());

// ---- leaving ----

TEST(Leaving, RightAfterStartHandsTheBlockOnWithOnlyTheFlagDefaults) {
  machine::CommonBlock block = block_with(kOldHeader, "MAIL");
  // Slots 20 and 31 are filled so that a run which drops or clears them fails the comparison of
  // the whole block.
  block[20] = "A MESSAGE LINE";
  block[31] = "RESERVED";
  const qs_test::RunResult result = run_headedit(kLeave, block);

  // Starts from the block as handed over and changes the three flags alone, so any other
  // difference in the result is an error.
  machine::CommonBlock expected = block;
  expected[kReturnFlag] = "NO";
  expected[kPermitFlag] = "NO";
  expected[kThirdFlag] = "NO";
  EXPECT_EQ(result.block, expected);
  EXPECT_EQ(result.end, machine::RunEnd::kChained);
  // Stops the test on a short log: the size is unsigned, and subtracting 2 from 0 or 1 would index
  // far past the end.
  ASSERT_GE(result.log.size(), 2u);
  EXPECT_EQ(result.log[result.log.size() - 2], kExitBox);
  EXPECT_EQ(result.log.back(), "chain MAILER");
  EXPECT_EQ(result.cursor_row, 1);
  EXPECT_EQ(result.cursor_column, 1);
}

}  // namespace
}  // namespace headedit_test
