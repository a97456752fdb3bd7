// The print jobs as a user runs them: chosen on MAILER's menu, printed, and back to the menu,
// the printer holding exactly the cards the job prints when MAILRUN is started on its own.
#include <gtest/gtest.h>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

struct FromMenu {
  const char* card;  // the expected card file
  int item;          // the menu item, from 1
  std::string keys;  // from MAILRUN's first screen to its hand-back
};

TEST(FromMailer, EveryPrintJobRunsFromTheMenuToThePrinterAndBack) {
  for (const FromMenu& c : {FromMenu{"total_mailer_default_stamp", 1, "Y11" + kLoadMembers + "1N"},
                            FromMenu{"modified_mailer_plain_header", 2, "Y1" + kLoadMembers + "1N"},
                            FromMenu{"address_and_message", 3, "1<Enter>Y1"},
                            FromMenu{"addresses_only", 4, kLoadMembers + "1N"},
                            FromMenu{"stamp_only_two_copies", 5, "2<Enter>1"},
                            FromMenu{"message_only", 6, "1<Enter>Y"}}) {
    qs_test::Disk disk("MAILER");
    disk.folder().write("MEMBERS", list_file({kJohn}));
    std::string keys = repeat("<Down>", c.item - 1) + "<Enter>" + c.keys;
    const qs_test::RunResult result = disk.run(keys, block_for(""));
    EXPECT_EQ(result.printer, expected_card(c.card)) << c.card;
    EXPECT_TRUE(logged_in_order(result, {"start MAILRUN", kNormalExit, "chain MAILER"})) << c.card;
    EXPECT_EQ(result.count_logged("start MAILER"), 2) << c.card;
    EXPECT_NE(result.row(1).find("QUILLSENDER POSTCARD MENU"), std::string::npos) << c.card;
    EXPECT_EQ(result.exit_status, 3) << c.card;  // the menu waits for the next choice
  }
}

}  // namespace
