// The printer failures through every one of MAILRUN's six jobs: a time-out, a fault and paper out
// on the second line of the first card. Each shows its words and box, does not send the failed
// line, holds no file open, and goes on where error recovery says: the normal exit after a
// time-out; after a fault, the selection screen for the list jobs and the job from its first step
// for the card-face jobs.
#include <gtest/gtest.h>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

struct Job {
  const char* selector;
  const char* card;  // the card the job prints, for its first line
  std::string keys;  // from MAILRUN's first screen to the first card
  bool list_job;
};

const Job kJobs[] = {
    {"1", "total_mailer_default_stamp", "Y11" + kLoadMembers + "1", true},
    {"2", "modified_mailer_plain_header", "Y1" + kLoadMembers + "1", true},
    {"3", "address_and_message", "1<Enter>Y1", false},
    {"4", "addresses_only", kLoadMembers + "1", true},
    {"5", "stamp_only_two_copies", "2<Enter>1", false},
    {"6", "message_only", "1<Enter>Y", false},
};

const std::string kCantContinue = "text 2 5 E0  CAN'T CONTINUE ";
const std::string kTimeoutNotice = "cmd ~X:S=003,(1,1),(8,51),(10,15)/";
const std::string kFaultBox = "cmd ~X:S=004,(1,1),(8,51),(10,15)/";

TEST(PrinterFaultMatrix, EveryJobEveryPrinterFailure) {
  for (const Job& job : kJobs) {
    const std::string card = expected_card(job.card);
    const std::string first_line = card.substr(0, card.find("\r\n") + 2);
    for (const int code : {24, 25, 27}) {
      const std::string which =
          std::string("job ") + job.selector + ", code " + std::to_string(code);
      qs_test::TempDir folder;
      folder.write("MEMBERS", list_file({kJohn}));
      qs_test::RunRequest request;
      request.program = "MAILRUN";
      request.keys = job.keys + (code == 24 ? "" : "x");  // any key ends the fault box
      request.block = block_for(job.selector);
      request.drives = {{'C', folder.path()}};
      request.printer_faults = {{2, code}};
      const qs_test::RunResult result = qs_test::run(request);

      EXPECT_EQ(result.count_logged(kErrorTone), 1) << which;
      EXPECT_EQ(result.printer, first_line) << which;
      EXPECT_EQ(result.open_files_at_last_wait, 0) << which;
      if (code == 24) {
        EXPECT_TRUE(logged_in_order(
            result, {kErrorTone, kCantContinue, kTimeoutNotice, "pause 3", kNormalExit}))
            << which;
        EXPECT_EQ(result.end, machine::RunEnd::kChained) << which;
        continue;
      }
      const std::string continued = job.list_job ? "cmd ~X:S=PRSORT/" : "cmd ~X:S=#2/";
      EXPECT_TRUE(logged_in_order(result, {kErrorTone, kCantContinue, kFaultBox, continued}))
          << which;
      EXPECT_FALSE(result.logged("cmd ~X:B=#1/")) << which;  // the display is not saved
      EXPECT_EQ(result.end, machine::RunEnd::kKeysExhausted) << which;
      // The list jobs wait at the selection screen with the list still loaded; the card-face
      // jobs start again with their first question, the screen they began with.
      const std::vector<std::string> commands = result.logged_starting("cmd ");
      EXPECT_EQ(commands.back(), job.list_job ? "cmd ~X:S=PRSORT/" : commands.front()) << which;
      EXPECT_FALSE(result.logged(kNormalExit)) << which;
    }
  }
}

}  // namespace
