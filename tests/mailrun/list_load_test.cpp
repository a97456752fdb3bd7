// The mailing-list load: the listing and prompt, the file's item rules, record counts that the
// tables cannot hold, the failure paths that end in the any-key notice, and the retry prompt.
#include <gtest/gtest.h>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

const std::string kAnyKeyNotice =
    "                  ****** STRIKE ANY KEY TO CONTINUE ******              ";
const std::string kPrompt = "ENTER THE NAME OF THE FILE TO BE LOADED....";
const std::string kRetryPrompt = "cmd ~X:S=006,(13,1),(23,60),(7,10)/";

// Job 4 loads the list, prints every record and ends: the printed streets show what was read.
qs_test::RunResult load_and_print(const Disk& disk, const std::string& name = "MEMBERS") {
  return disk.run(name + "<Enter>1N", block_for("4"));
}

TEST(ListLoad, ListsTheNamesWithoutExtensionAndAsksForOne) {
  Disk disk;
  disk.write_list("MEMBERS", {kJohn});
  disk.folder().write("NOTES.TXT", "not a list");
  const qs_test::RunResult result = disk.run("", block_for("4"));
  EXPECT_TRUE(result.logged("cmd ~X:S=LOADPCM/"));
  EXPECT_TRUE(result.logged("cmd ~X:S=LOADPCM,(3,72),(18,80),(3,72)/"));
  EXPECT_EQ(result.text(2, 5, 4), "C:\\ ");
  EXPECT_EQ(result.colour(2, 5), kBrightWhite);
  std::string listing;
  for (int row = 3; row <= 18; ++row) listing += result.row(row);
  EXPECT_NE(listing.find("MEMBERS"), std::string::npos);
  EXPECT_NE(listing.find("INTAL"), std::string::npos);  // the drive check's placeholder
  EXPECT_EQ(listing.find("NOTES"), std::string::npos);
  EXPECT_TRUE(disk.folder().exists("INTAL"));
  EXPECT_EQ(result.text(21, 10, static_cast<int>(kPrompt.size())), kPrompt);
  EXPECT_EQ(result.colour(21, 10), kBlackOnWhite);
  EXPECT_EQ(result.cursor_row, 21);
  EXPECT_EQ(result.cursor_column, 58);
}

// Items may stand one per line, all on one line, or quoted with commas inside; the reader takes
// them alike.
TEST(ListLoad, ReadsItemsByTheFilesRules) {
  struct Layout {
    const char* name;
    std::string file;
    std::vector<std::string> streets;
  };
  const Layout layouts[] = {
      {"one record per line", list_file({member(1), member(2)}), streets({1, 2})},
      {"one item per line",
       "2\r\nSMITH\r\n1 ELM ST\r\nJOHN\r\nSPRINGFIELD\r\nIL\r\n02134\r\n\r\nA\r\n\r\n\r\n"
       "SMITH\r\n2 ELM ST\r\nJOHN\r\nSPRINGFIELD\r\nIL\r\n02134\r\n\r\nA\r\n\r\n\r\n",
       streets({1, 2})},
      {"all on one line, no line feeds",
       "2,SMITH,1 ELM ST,JOHN,SPRINGFIELD,IL,02134,,A,,,SMITH,2 ELM ST,JOHN,SPRINGFIELD,IL,"
       "02134,,A,,\r",
       streets({1, 2})},
      {"an empty last field, unquoted, at the end of each line",
       "2\r\nSMITH,1 ELM ST,JOHN,SPRINGFIELD,IL,02134,,A,,\r\n"
       "SMITH,2 ELM ST,JOHN,SPRINGFIELD,IL,02134,,A,,\r\n",
       streets({1, 2})},
      {"items after the last record are not read",
       list_file({member(1), member(2)}, 1) + "GARBAGE,\"", streets({1})},
  };
  for (const Layout& layout : layouts) {
    Disk disk;
    disk.folder().write("MEMBERS", layout.file);
    const qs_test::RunResult result = load_and_print(disk);
    EXPECT_EQ(streets_printed(result.printer), layout.streets) << layout.name;
    EXPECT_TRUE(result.logged(kNormalExit)) << layout.name;
  }
}

TEST(ListLoad, AQuotedItemKeepsItsCommasAndAZipItsLeadingZeros) {
  Disk disk;
  disk.folder().write("MEMBERS",
                      "1\r\n\"SMITH, JR.\",\"1 ELM ST\",\"JOHN\",\"SPRINGFIELD\","
                      "\"IL\",\"00501\",\"\",\"A\",\"\",\"\"\r\n");
  const qs_test::RunResult result = load_and_print(disk);
  EXPECT_NE(result.printer.find("JOHN SMITH, JR."), std::string::npos);
  EXPECT_NE(result.printer.find("SPRINGFIELD  IL  00501"), std::string::npos);
}

TEST(ListLoad, ACountOfNoRecordsLoadsAtOnce) {
  Disk disk;
  disk.folder().write("MEMBERS", " 0 \r\n");
  const qs_test::RunResult result = load_and_print(disk);
  EXPECT_TRUE(result.logged("cmd ~X:S=PRSORT/"));
  EXPECT_TRUE(streets_printed(result.printer).empty());
  EXPECT_TRUE(result.logged(kNormalExit));
}

// Every failure of the file ends in the handler's report and the any-key notice; after a key
// the listing and the prompt come again, without a new drive check, and a good file then loads.
TEST(ListLoad, FileFailuresReportAndAskAgain) {
  struct Failure {
    const char* name;
    std::string file;  // empty: no such file
    std::string report;
  };
  const Failure failures[] = {
      {"missing file", "", "C:MEMBERS FILE NOT FOUND ON DISK"},
      {"fewer records than the count", list_file({member(1), member(2)}, 3),
       " INPUT PAST END - FILE FORMATION ERROR"},
      {"an empty file", "", " INPUT PAST END - FILE FORMATION ERROR"},
      {"a count above 500", list_file({member(1)}, 501), " FILE FORMATION ERROR"},
      {"a negative count", " -1 \r\n", " FILE FORMATION ERROR"},
      {"a fractional count", " 2.5 \r\n" + list_file({member(1), member(2)}).substr(4),
       " FILE FORMATION ERROR"},
      {"a count that is no number", "ABC\r\n", " FILE FORMATION ERROR"},
  };
  for (const Failure& failure : failures) {
    Disk disk;
    const bool empty_file = std::string(failure.name) == "an empty file";
    if (!failure.file.empty() || empty_file) disk.folder().write("MEMBERS", failure.file);
    disk.write_list("GOOD", {member(7)});
    const qs_test::RunResult reported = disk.run("MEMBERS<Enter>", block_for("4"));
    EXPECT_TRUE(reported.logged(kErrorTone)) << failure.name;
    EXPECT_EQ(reported.text(17, 1, 72), kAnyKeyNotice) << failure.name;
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += reported.row(row);
    EXPECT_NE(screen.find(failure.report), std::string::npos) << failure.name << "\n"
                                                              << reported.dump;

    const qs_test::RunResult again = disk.run("MEMBERS<Enter>xGOOD<Enter>1N", block_for("4"));
    EXPECT_EQ(streets_printed(again.printer), streets({7})) << failure.name;
    // On entry, under the report, and after the notice's key: no new drive check.
    EXPECT_EQ(again.count_logged("cmd ~X:S=LOADPCM/"), 3) << failure.name;
  }
}

TEST(ListLoad, AnEmptyNameSoundsTheToneAndQuitLeaves) {
  Disk disk;
  const qs_test::RunResult result = disk.run("<Enter><End>", block_for("4"));
  EXPECT_EQ(result.count_logged(kRefusedTone.substr(0, 8) + "20"), 2);  // tone 37 20
  EXPECT_EQ(result.count_logged("cmd ~X:S=LOADPCM/"), 3);
  for (const char* quit : {"Q", "q"}) {
    const qs_test::RunResult left = disk.run(std::string(quit) + "<Enter>", block_for("4"));
    EXPECT_TRUE(left.logged(kNormalExit)) << quit;
  }
}

TEST(ListLoad, ADriveThatCannotBeWrittenGoesToTheRetryPrompt) {
  Disk disk;
  disk.write_list("MEMBERS", {member(1)});
  const qs_test::RunResult waiting = disk.run("x", block_for("4"), {{'C', 70}});
  EXPECT_TRUE(waiting.logged(kRetryPrompt));
  EXPECT_FALSE(waiting.logged("tone 37 20"));  // other keys are silent
  EXPECT_EQ(waiting.exit_status, 3);

  const qs_test::RunResult retried = disk.run("<Enter>", block_for("4"), {{'C', 70}});
  EXPECT_EQ(retried.count_logged(kRetryPrompt), 2);
  const qs_test::RunResult left = disk.run("<End>", block_for("4"), {{'C', 70}});
  EXPECT_TRUE(left.logged(kNormalExit));
}

// Loading a shorter list over a longer one keeps the longer list's records above the new count:
// a record range still reaches them. (Caps Lock is on at the selection screen: "fshort" types
// F and SHORT.)
TEST(ListLoad, AnotherListReplacesOnlyItsOwnRecords) {
  Disk disk;
  disk.write_list("LONG", {member(1), member(2), member(3)});
  disk.write_list("SHORT", {member(9)});
  const qs_test::RunResult result =
      disk.run("LONG<Enter>fshort<Enter>71<Enter>3<Enter>y1n", block_for("4"));
  const std::vector<std::string> printed = streets_printed(result.printer);
  EXPECT_EQ(printed, (std::vector<std::string>{"9 ELM ST", "2 ELM ST", "3 ELM ST", "9 ELM ST"}));
}

}  // namespace
