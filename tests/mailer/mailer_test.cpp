// MAILER, the menu: what a user sees and what it writes into the common block.
#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace {

using qs_test::run;
using qs_test::RunRequest;

constexpr machine::Colour kNormal{15, 1};
constexpr machine::Colour kHighlight{0, 15};

// The bar starts on the first item; this many Down presses reach each item.
constexpr const char* kToHeader = "<Down><Down><Down><Down><Down><Down>";
constexpr const char* kToMessage = "<Down><Down><Down><Down><Down><Down><Down>";
constexpr const char* kToCount =
    "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>";
constexpr const char* kToLeave = "<Up>";

TEST(Mailer, MenuShowsTheJobsWithTheBarOnTheFirst) {
  const auto result = run(RunRequest{});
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

// Every item's description stands at column 50, after a gap of blanks, in the descriptions'
// grey: none runs into its item, however long the item is, and the bar on any item leaves it so.
TEST(Mailer, EveryDescriptionStandsApartFromItsItem) {
  constexpr int kDescriptionColumn = 50;
  constexpr machine::Colour kDescription{7, 1};
  const struct {
    int row;
    const char* item;
    const char* description;
  } rows[] = {
      {4, "PRINT TOTAL MAILER", "STAMP BOX, MESSAGE, ADDRESS"},
      {9, "PRINT MAILER MESSAGE ONLY", "COPIES OF THE MESSAGE"},
      {13, "IMPORT A MAILING LIST FROM CSV", "MADE FROM A SPREADSHEET"},
      {14, "SORT, DE-DUPLICATE AND COUNT A MAILING", "BULK MAIL: ZIP ORDER, BUNDLES"},
      {18, "PRINTER AND CARD PICTURES", "WHERE CARDS GO, HOW THEY LOOK"},
  };
  RunRequest request;
  request.keys = "<Up><Up><Up><Up><Up>";  // the bar on the sorting item
  const auto result = run(request);
  ASSERT_EQ(result.colour(14, 8), kHighlight);
  for (const auto& each : rows) {
    const std::string item = each.item;
    const std::string description = each.description;
    EXPECT_EQ(result.text(each.row, 10, static_cast<int>(item.size())), item) << each.row;
    const int gap = kDescriptionColumn - 10 - static_cast<int>(item.size());
    EXPECT_GE(gap, 2) << each.row;
    EXPECT_EQ(result.text(each.row, 10 + static_cast<int>(item.size()), gap), std::string(gap, ' '))
        << result.row(each.row);
    EXPECT_EQ(result.text(each.row, kDescriptionColumn, static_cast<int>(description.size())),
              description)
        << result.row(each.row);
    EXPECT_EQ(result.colour(each.row, kDescriptionColumn), kDescription) << each.row;
    EXPECT_EQ(result.colour(each.row, kDescriptionColumn - 1), kNormal) << each.row;
  }
}

// A key the menu does not take is refused with a tone, and nothing moves.
TEST(Mailer, AKeyTheMenuDoesNotTakeIsRefusedWithATone) {
  for (const std::string key : {"x", "<Esc>", "<Left>", "<F1>", "<Space>"}) {
    RunRequest request;
    request.keys = key;
    const auto result = run(request);
    EXPECT_EQ(result.logged_starting("tone "), std::vector<std::string>{"tone 37 10"}) << key;
    EXPECT_EQ(result.colour(4, 8), kHighlight) << key;
    EXPECT_EQ(result.exit_status, 3) << "still at the menu: " << key;
  }
}

// MAILRUN's selection screen turns the PC's Caps Lock on; back at the menu it is off again, so
// that a message typed next comes out as typed.
TEST(Mailer, CapsLockIsOffAgainWhenMailrunHandsBack) {
  qs_test::Disk disk("MAILER");
  disk.folder().write("MEMBERS",
                      " 1 \r\n\"ABBOTT\",\"12 ELM ST\",\"RUTH\",\"SPRINGFIELD\",\"IL\","
                      "\"62701\",\"\",\"A\",\"\",\"\"\r\n");
  // PRINT TOTAL MAILER to its selection screen and back; then the message editor's entry.
  const auto result = disk.run(
      std::string("<Enter>y11MEMBERS<Enter>0") + kToMessage + "<Enter><Enter>Dear Members<Enter>",
      {});
  EXPECT_EQ(result.logged_starting("kbflags "),
            (std::vector<std::string>{"kbflags 64", "kbflags 0"}));
  EXPECT_EQ(result.text(3, 16, 12), "Dear Members") << result.dump;
}

TEST(Mailer, StartsAProgramAndShowsItsExitBoxAMomentWhenItComesBack) {
  RunRequest request;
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
  RunRequest request;
  request.keys = std::string(kToHeader) + "<Enter>";
  const auto result = run(request);
  EXPECT_TRUE(result.logged("start HEADEDIT"));
}

// The six print items start MAILRUN with their job selector in slot 48; "Q" at the copies prompt
// of the stamp-only job brings the menu back.
TEST(Mailer, PrintItemsStartMailrunWithTheirJob) {
  for (int item = 0; item < 6; ++item) {
    RunRequest request;
    for (int down = 0; down < item; ++down) request.keys += "<Down>";
    request.keys += "<Enter>";
    const auto result = run(request);
    EXPECT_TRUE(result.logged("start MAILRUN")) << "item " << item + 1;
    EXPECT_EQ(result.block[48], std::to_string(item + 1));
  }
  RunRequest request;
  request.keys = "<Down><Down><Down><Down><Enter>q<Enter>";
  const auto result = run(request);
  EXPECT_EQ(result.count_logged("start MAILER"), 2);
  EXPECT_TRUE(result.logged("chain MAILER"));
  EXPECT_EQ(result.block[48], "5");
}

TEST(Mailer, CountDisplaySwitchesSlot45) {
  RunRequest request;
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
  RunRequest request;
  request.keys = std::string(kToLeave) + "<Enter>";
  const auto result = run(request);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.row(1), std::string(80, ' '));
}

}  // namespace
