// The list runs: which records each rule prints and in which order, the printing screen and
// its card counter, the keys between cards, the end-of-run prompt, and printer failures.
#include <gtest/gtest.h>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

const std::string kEndOfRunBox = "cmd ~X:S=30,(1,51),(7,80),(9,25)/";

// Four members: 1 and 3 in Boston MA, 2 and 4 named Jones; classes A, B, B, A.
std::vector<Record> four_members() {
  return {member(1, "BOSTON", "MA", "A"), member(2, "SPRINGFIELD", "IL", "B", "JONES"),
          member(3, "BOSTON", "MA", "B"), member(4, "SALEM", "MA", "A", "JONES")};
}

// Job 4 with the four members, a choice and its answers, then "n" at the end-of-run prompt.
// Caps Lock is on from the selection screen: typed letters arrive as capitals.
qs_test::RunResult run_choice(const std::string& choice, const std::string& job = "4",
                              machine::CommonBlock block = {}) {
  Disk disk;
  disk.write_list("MEMBERS", four_members());
  if (block[kJobSelector].empty()) block = block_for(job);
  return disk.run(kLoadMembers + choice + "n", block);
}

TEST(ListRun, EachRulePicksItsRecordsInOrder) {
  struct Pick {
    const char* rule;
    std::string keys;
    std::vector<std::string> streets;
  };
  const Pick picks[] = {
      {"all", "1", streets({1, 2, 3, 4})},
      {"last name", "2jones<Enter>", streets({2, 4})},
      {"city, blanks around the answer", "3  boston <Enter>", streets({1, 3})},
      {"state code", "4ma<Enter>", streets({1, 3, 4})},
      {"zip code", "502134<Enter>", streets({1, 2, 3, 4})},
      {"class code", "6b<Enter>", streets({2, 3})},
      {"city and class", "9boston<Enter>b<Enter>", streets({3})},
      {"state and class", "ama<Enter>a<Enter>", streets({1, 4})},
      {"a range", "72<Enter>3<Enter>", streets({2, 3})},
      {"a range the wrong way round", "73<Enter>2<Enter>", {}},
      {"a range of one", "74<Enter>4<Enter>", streets({4})},
      {"copies of one record", "82<Enter>3<Enter>", streets({2, 2, 2})},
      {"record and copies rounded half up", "82.5<Enter>2.5<Enter>", streets({3, 3})},
      {"no copies", "81<Enter>0<Enter>", {}},
      {"an answer in another case", "<CapsLock>2jones<Enter>", {}},
      {"an answer that is longer", "2jones <Enter>", streets({2, 4})},
      {"an answer with more letters", "2jonesy<Enter>", {}},
  };
  for (const Pick& pick : picks) {
    const qs_test::RunResult result = run_choice(pick.keys);
    EXPECT_EQ(streets_printed(result.printer), pick.streets) << pick.rule;
    EXPECT_TRUE(result.logged(kEndOfRunBox)) << pick.rule;
    EXPECT_TRUE(result.logged(kNormalExit)) << pick.rule;
  }
}

// Past the record count the tables are empty but still printed from; past 500 there is no
// record at all, and a range stops there.
TEST(ListRun, RecordNumbersBeyondTheList) {
  const int card_lines = printed_lines(expected_card("addresses_only"));
  const qs_test::RunResult range = run_choice("73<Enter>1E30<Enter>");
  EXPECT_EQ(streets_printed(range.printer), streets({3, 4}));
  EXPECT_EQ(printed_lines(range.printer), 498 * card_lines);

  for (const char* number : {"-1", "501", "0"}) {
    const qs_test::RunResult one = run_choice("8" + std::string(number) + "<Enter>2<Enter>");
    const int cards = std::string(number) == "0" ? 2 : 0;  // record 0 is empty, never missing
    EXPECT_EQ(printed_lines(one.printer), cards * card_lines) << number;
    EXPECT_TRUE(one.logged(kNormalExit)) << number;
  }
}

TEST(ListRun, ThePrintingScreenShowsTheListAndTheJob) {
  Disk disk;
  disk.write_list("MEMBERS", four_members());
  const qs_test::RunResult result = disk.run(kLoadMembers + "1", block_for("4"));
  EXPECT_TRUE(result.logged("cmd ~X:S=PRPRINT/"));
  EXPECT_EQ(result.text(6, 38, 27), "     MERGING ADDRESSES ONLY");
  EXPECT_EQ(result.colour(6, 38), kBlackOnWhite);
  EXPECT_EQ(result.text(10, 4, 9), "C:MEMBERS");
  EXPECT_EQ(result.text(16, 4, 3), " 4 ");
  EXPECT_EQ(result.text(19, 4, 2), "C:");
  // Without the count display switch the counter stays at 0.
  EXPECT_EQ(result.text(11, 65, 3), " 0 ");
  EXPECT_EQ(result.colour(11, 66), kBrightWhite);
  EXPECT_TRUE(logged_in_order(result, {kEndOfRunBox, "pause 3", "width 80"}));
  EXPECT_EQ(result.exit_status, 3);  // waiting for "Y" or "N"
}

// With the count display switch "S" the counter counts every address block printed with its
// lines: twice per card under the no-header switch, never under the blank-address switch.
TEST(ListRun, TheCardCounterCountsAddressBlocks) {
  struct Counted {
    const char* switches;
    std::string counter;
  };
  for (const Counted& c : {Counted{"", " 4 "}, Counted{"c", " 8 "}, Counted{"b", " 0 "}}) {
    machine::CommonBlock block = block_for("1");
    block[kCountDisplay] = "S";
    Disk disk;
    disk.write_list("MEMBERS", four_members());
    const qs_test::RunResult result = disk.run("Y11" + kLoadMembers + c.switches + "1", block);
    EXPECT_EQ(result.text(11, 65, 3), c.counter) << c.switches;
    EXPECT_EQ(result.text(9, 65, 3), " 4 ") << c.switches;  // the record being printed
    EXPECT_EQ(result.text(6, 38, 26), "     PRINTING TOTAL MAILER") << c.switches;
  }
}

// With the count display off the counter stays 0 as cards are printed: its label says that the
// count is not shown, so no screen says that no card was printed. A run that printed no card
// says so at the end-of-run prompt.
TEST(ListRun, TheScreensSayWhatWasPrinted) {
  const struct {
    const char* what;
    std::string count_display;
    std::string choice;
    std::string label;
    std::string counter;
    std::string in_the_box;
  } cases[] = {
      {"counted", "S", "1", "CARDS PRINTED      ", " 4 ", "                            "},
      {"not shown", "", "1", "COUNT NOT SHOWN    ", " 0 ", "                            "},
      {"nothing matched", "S", "3nowhere<Enter>", "CARDS PRINTED      ", " 0 ",
       "NO RECORD MATCHED THE CHOICE"},
  };
  for (const auto& each : cases) {
    machine::CommonBlock block = block_for("4");
    block[kCountDisplay] = each.count_display;
    Disk disk;
    disk.write_list("MEMBERS", four_members());
    const qs_test::RunResult result = disk.run(kLoadMembers + each.choice, block);
    ASSERT_TRUE(result.logged(kEndOfRunBox)) << each.what;
    EXPECT_EQ(result.text(10, 57, 19), each.label) << each.what;
    EXPECT_EQ(result.colour(10, 57), (machine::Colour{7, 0})) << each.what;
    EXPECT_EQ(result.text(11, 65, 3), each.counter) << each.what;
    EXPECT_EQ(result.text(10, 26, 28), each.in_the_box) << each.what;
    EXPECT_EQ(result.colour(10, 26), (machine::Colour{0, 3})) << each.what;
  }
}

TEST(ListRun, EndStopsTheRunAndEscPausesIt) {
  const qs_test::RunResult stopped = run_choice("1<ahead><End>");
  EXPECT_EQ(streets_printed(stopped.printer), streets({1}));
  EXPECT_FALSE(stopped.logged(kEndOfRunBox));
  // The selection screen again, where "n" is no choice; no width reset either.
  EXPECT_EQ(stopped.count_logged("cmd ~X:S=PRSORT/"), 3);
  EXPECT_EQ(stopped.count_logged("width 80"), 1);

  const qs_test::RunResult paused = run_choice("1<ahead><Esc><End>");
  EXPECT_EQ(streets_printed(paused.printer), streets({1, 2, 3, 4}));
  EXPECT_TRUE(logged_in_order(paused, {"cmd ~X:B=#2/", "cmd ~X:S=PRTOPUT,(1,1),(4,59),(19,11)/",
                                       "cmd ~X:S=#2/", kEndOfRunBox}));

  // Other keys are taken and ignored; records passed over are passed without a key check.
  const qs_test::RunResult ignored = run_choice("6b<Enter><ahead>x<ahead><End>");
  EXPECT_EQ(streets_printed(ignored.printer), streets({2, 3}));
  // Copies of one record look at the keys once, after the last copy.
  const qs_test::RunResult copies = run_choice("82<Enter>3<Enter><ahead><End>");
  EXPECT_EQ(streets_printed(copies.printer), streets({2, 2, 2}));
}

TEST(ListRun, TheEndOfRunPromptTakesYesOrNo) {
  Disk disk;
  disk.write_list("MEMBERS", four_members());
  const qs_test::RunResult again = disk.run(kLoadMembers + "74<Enter>4<Enter>xy", block_for("4"));
  EXPECT_TRUE(logged_in_order(
      again, {kEndOfRunBox, "pause 3", "width 80", kReviewTone, "cmd ~X:S=PRSORT/"}));
  EXPECT_EQ(again.exit_status, 3);
  // The selection screen keeps the list and the switches.
  const qs_test::RunResult kept = disk.run(kLoadMembers + "b74<Enter>4<Enter>Y", block_for("4"));
  EXPECT_EQ(kept.text(16, 75, 2), "ON");
  EXPECT_EQ(kept.text(16, 5, 3), " 4 ");
}

TEST(ListRun, PrinterFailures) {
  const int card_lines = printed_lines(expected_card("addresses_only"));
  for (const int code : {25, 27}) {
    qs_test::TempDir folder;
    folder.write("MEMBERS", list_file(four_members()));
    qs_test::RunRequest request;
    request.program = "MAILRUN";
    request.keys = kLoadMembers + "1<Space>";
    request.block = block_for("4");
    request.drives = {{'C', folder.path()}};
    request.printer_faults = {{card_lines + 2, code}};
    const qs_test::RunResult result = qs_test::run(request);
    // The box until a key, then the selection screen; the run is not resumed.
    EXPECT_TRUE(
        logged_in_order(result, {"cmd ~X:S=004,(1,1),(8,51),(10,15)/", "cls", "cmd ~X:S=PRSORT/"}))
        << code;
    EXPECT_EQ(streets_printed(result.printer), streets({1})) << code;
    EXPECT_FALSE(result.logged(kEndOfRunBox)) << code;
  }
  qs_test::TempDir folder;
  folder.write("MEMBERS", list_file(four_members()));
  qs_test::RunRequest request;
  request.program = "MAILRUN";
  request.keys = kLoadMembers + "1";
  request.block = block_for("4");
  request.drives = {{'C', folder.path()}};
  request.printer_faults = {{2, 24}};
  const qs_test::RunResult timeout = qs_test::run(request);
  EXPECT_TRUE(logged_in_order(
      timeout, {"cmd ~X:S=003,(1,1),(8,51),(10,15)/", "pause 3", kNormalExit, "chain MAILER"}));
}

}  // namespace
