// MAILRUN's start and its ways out: the job table chosen by the job selector, the two exits,
// the steps of each job in their order, and a selector that names no job.
#include <gtest/gtest.h>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

// The screen commands of the run, in order; one not carried out keeps its mark.
std::vector<std::string> screens_sent(const qs_test::RunResult& result) {
  std::vector<std::string> screens;
  for (const std::string& line : result.log) {
    if (line.starts_with("cmd ")) screens.push_back(line.substr(4));
    if (line.starts_with("cmd-ignored ")) screens.push_back("ignored " + line.substr(12));
  }
  return screens;
}

TEST(Dispatch, SelectorOfNoJobTakesTheNormalExitAtOnceWithTheBlockUnchanged) {
  for (const char* selector : {"", "0", "7", "1 ", " 1", "A", "11"}) {
    Disk disk;
    const machine::CommonBlock block = block_for(selector);
    const qs_test::RunResult result = disk.run("", block);
    EXPECT_EQ(result.exit_status, 0) << "selector \"" << selector << "\"";
    EXPECT_EQ(screens_sent(result), (std::vector<std::string>{"~X:S=006,(1,1),(6,51),(12,15)/"}))
        << "selector \"" << selector << "\"";
    EXPECT_EQ(result.block, block);
    EXPECT_TRUE(result.printer.empty());
    EXPECT_TRUE(result.logged("chain MAILER"));
  }
}

// Each job's first screen: the list jobs' own steps, the card-face jobs' copies prompt.
TEST(Dispatch, EachJobBeginsWithItsFirstStep) {
  struct First {
    const char* job;
    std::string screen;
  };
  for (const First& c :
       {First{"1", "~X:S=CONFIRM2/"}, First{"2", "~X:S=CONFIRM2/"},
        First{"3", "~X:S=PRTOPUT,(11,1),(24,80).(11,1)/"}, First{"4", "~X:S=LOADPCM/"},
        First{"5", "~X:S=PRTOPUT,(11,1),(24,80).(11,1)/"},
        First{"6", "~X:S=PRTOPUT,(11,1),(24,80).(11,1)/"}}) {
    Disk disk;
    const qs_test::RunResult result = disk.run("", block_for(c.job));
    ASSERT_FALSE(screens_sent(result).empty()) << "job " << c.job;
    EXPECT_EQ(screens_sent(result).front(), c.screen) << "job " << c.job;
    EXPECT_EQ(result.exit_status, 3);  // it waits for the user's first key
  }
}

TEST(Dispatch, EndAtTheMessageConfirmationLeavesByTheEndExit) {
  for (const char* job : {"1", "2"}) {
    Disk disk;
    const qs_test::RunResult result = disk.run("<End>", block_for(job));
    EXPECT_TRUE(result.logged(kEndExit)) << "job " << job;
    EXPECT_EQ(result.logged_starting("cmd ~X:S=ADDRESS").size(), 0u);
    EXPECT_TRUE(result.logged("chain MAILER"));
  }
  Disk disk;
  const qs_test::RunResult result = disk.run("1<Enter><End>", block_for("6"));
  EXPECT_TRUE(result.logged(kEndExit));
  EXPECT_TRUE(result.printer.empty());
}

TEST(Dispatch, QuitAtTheCopiesPromptLeavesBeforeAnyReview) {
  for (const char* answer : {"Q", "q"}) {
    Disk disk;
    const qs_test::RunResult result = disk.run(std::string(answer) + "<Enter>", block_for("5"));
    EXPECT_EQ(screens_sent(result).back(), "~X:S=006,(1,1),(6,51),(12,15)/");
    EXPECT_EQ(result.logged_starting("cmd ~X:S=STAMP").size(), 0u);
    EXPECT_TRUE(result.logged("chain MAILER"));
  }
}

// Job 1 shows the stamp review twice when the return address is dropped: once from the
// return-address review and once as its own step. Job 2 shows it once and prints no stamp.
TEST(Dispatch, DroppingTheReturnAddressRunsTheStampReview) {
  const auto stamp_reviews = [](const qs_test::RunResult& result) {
    return result.logged_starting("cmd ~X:S=STAMP,(1,1)").size();
  };
  Disk disk;
  disk.write_list("MEMBERS", {kJohn});
  const qs_test::RunResult total = disk.run("Y311" + kLoadMembers + "1N", block_for("1"));
  EXPECT_EQ(stamp_reviews(total), 2u);
  for (int n = 0; n < 6; ++n) EXPECT_EQ(total.block[kReturnSlot + n], "");
  EXPECT_EQ(total.block[kReturnFlag], "NO");
  EXPECT_TRUE(total.printer.starts_with("\x12\x0f                   "));

  const qs_test::RunResult modified = disk.run("Y31" + kLoadMembers + "1N", block_for("2"));
  EXPECT_EQ(stamp_reviews(modified), 1u);
  // The plain header of empty return-address lines: no stamp box anywhere on the card.
  EXPECT_TRUE(modified.printer.starts_with("\x12\x12\r\n\r\n\r\n\r\n\r\n\r\n"));
  EXPECT_EQ(modified.printer.find('|'), std::string::npos);
}

TEST(Dispatch, AddressesOnlyShowsNoReview) {
  Disk disk;
  disk.write_list("MEMBERS", {kJohn});
  const qs_test::RunResult result = disk.run(kLoadMembers + "1N", block_for("4"));
  for (const std::string& screen : screens_sent(result)) {
    EXPECT_FALSE(screen.find("CONFIRM2") != std::string::npos ||
                 screen.find("ADDRESS") != std::string::npos ||
                 screen.find("STAMP,") != std::string::npos)
        << screen;
  }
  EXPECT_EQ(result.printer, expected_card("addresses_only"));
}

}  // namespace
