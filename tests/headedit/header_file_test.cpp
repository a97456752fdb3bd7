// Header files: the bytes a save writes, loading them back, the reading rules, and what the
// user sees when a file, the disk or a write fails.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <string>

#include "tests/headedit/headedit_run.h"

namespace headedit_test {
namespace {

std::string save_as(const std::string& name) {
  return kToSave + name + "<Enter>";
}
std::string load(const std::string& name) {
  return kToLoad + name + "<Enter>";
}

// ---- saving ----

TEST(HeaderSave, OfficeAloneGivesTheCountLineAndNineCommas) {
  Disk disk;
  const qs_test::RunResult result = disk.run(save_as("OFFICE"), block_with({"OFFICE"}));
  const std::string bytes = disk.folder().read("OFFICE.RPL");
  EXPECT_EQ(bytes, " 1 \r\nOFFICE,,,,,,,,,\r\n");
  EXPECT_EQ(bytes.size(), 22u);
  EXPECT_TRUE(result.logged("text 22 10 0F FILE BEING SAVED TO DISK FILE OFFICE.PMT"));
  EXPECT_EQ(result.logged_starting("cmd ").back(), kMainScreen);
}

TEST(HeaderSave, EmptyHeaderIsSixteenBytes) {
  Disk disk;
  disk.run(save_as("EMPTY"), block_with());
  EXPECT_EQ(disk.folder().read("EMPTY.RPL"), " 1 \r\n,,,,,,,,,\r\n");
}

TEST(HeaderSave, WritesEveryLineAsStoredAndChangesNoFlag) {
  Disk disk;
  machine::CommonBlock block = block_with({"", "R2", "", "", "", "R6 LAST", "P1", "", "", "P4"});
  block[kReturnFlag] = "YES";
  block[kPermitFlag] = "NO";
  const qs_test::RunResult result = disk.run(save_as("MIXED"), block);
  EXPECT_EQ(disk.folder().read("MIXED.RPL"), " 1 \r\n,R2,,,,R6 LAST,P1,,,P4\r\n");
  EXPECT_EQ(result.block[kReturnFlag], "YES");
  EXPECT_EQ(result.block[kPermitFlag], "NO");
}

TEST(HeaderSave, ReplacesAFileOfTheSameNameWithoutAQuestion) {
  Disk disk;
  disk.folder().write("OFFICE.RPL", " 1 \r\nOLD,,,,,,,,,\r\n");
  disk.run(save_as("OFFICE"), block_with({"NEW"}));
  EXPECT_EQ(disk.folder().read("OFFICE.RPL"), " 1 \r\nNEW,,,,,,,,,\r\n");
}

// ---- loading ----

TEST(HeaderLoad, SaveThenLoadGivesBackTheLinesWithoutLeadingBlanksAndFlagsNo) {
  Disk disk;
  // Typed with two leading blanks on return line 1 and confirmed, then saved.
  const qs_test::RunResult typed =
      disk.run(kEditTotal + "  SMITH<Enter><Enter>2 ELM ST<Enter>" + repeat("<Enter>", 3) +
                   "<Enter>PAID<Enter><Enter><Enter>Y" + save_as("TRIP"),
               block_with_old_header());
  ASSERT_EQ(typed.block[kReturnSlot], "  SMITH");
  ASSERT_EQ(typed.block[kReturnFlag], "YES");

  machine::CommonBlock other = block_with({"X", "X", "X", "X", "X", "X", "X", "X", "X", "X"});
  other[kReturnFlag] = "YES";
  other[kPermitFlag] = "YES";
  const qs_test::RunResult loaded = disk.run(load("TRIP"), other);
  EXPECT_EQ(header_of(loaded.block), (Header{"SMITH", "RET2", "2 ELM ST", "RET4", "RET5", "RET6",
                                             "PMT1", "PAID", "PMT3", "PMT4"}));
  EXPECT_EQ(loaded.block[kReturnFlag], "NO");
  EXPECT_EQ(loaded.block[kPermitFlag], "NO");
  EXPECT_TRUE(loaded.logged("text 22 10 0F ENTERIES BEING LOADED FROM  TRIP.PMT"));
  EXPECT_EQ(loaded.logged_starting("cmd ").back(), kMainScreen);
  EXPECT_TRUE(loaded.logged("text 23 37 0F NO"));
  EXPECT_TRUE(loaded.logged("text 23 55 0F NO"));
}

struct ReadCase {
  const char* name;
  std::string bytes;
  Header header;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.name;
}

class ReadingRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRules, TenItemsReplaceTheHeaderLines) {
  const ReadCase& c = GetParam();
  Disk disk;
  disk.folder().write("HDR.RPL", c.bytes);
  const qs_test::RunResult result = disk.run(load("HDR"), block_with_old_header());
  EXPECT_EQ(header_of(result.block), c.header);
  EXPECT_EQ(result.block[kReturnFlag], "NO");
  EXPECT_EQ(result.block[kPermitFlag], "NO");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingRules,
    ::testing::Values(
        ReadCase{
            "EmptyFirstLine", " 1 \r\n,A,,,,,,,,B\r\n", {"", "A", "", "", "", "", "", "", "", "B"}},
        ReadCase{"ItemsOnSeveralLines",
                 " 1 \r\nA,B\r\nC,D,E,F,G\r\nH,I,J\r\n",
                 {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        ReadCase{"LongLinesAreLoadedWhole",
                 " 1 \r\n" + std::string(40, 'R') + ",,,,,," + std::string(30, 'P') + ",,,\r\n",
                 {std::string(40, 'R'), "", "", "", "", "", std::string(30, 'P'), "", "", ""}},
        ReadCase{"AnEndOfFileByteAfterTheLastLine",
                 " 1 \r\nA,,,,,,,,,J\r\n\x1a",
                 {"A", "", "", "", "", "", "", "", "", "J"}},
        // Only the blanks an item begins with are skipped; the rest is stored as read.
        ReadCase{"BlanksAtTheEndOfAnItemStay",
                 " 1 \r\n  SMITH  ,A ,,,,, ,,, P4 \r\n",
                 {"SMITH  ", "A ", "", "", "", "", "", "", "", "P4 "}},
        // The count ends at a blank or a comma, and the rest of its line is passed over.
        ReadCase{"TheRestOfTheCountLineIsPassedOver",
                 " 1 HEADER FILE\r\nA,,,,,,,,,J\r\n",
                 {"A", "", "", "", "", "", "", "", "", "J"}},
        // A quoted item ends at its closing quote or at its line end, whichever comes first.
        ReadCase{"AQuoteThatIsNeverClosedEndsAtItsLineEnd",
                 " 1 \r\n\"OPEN, LINE\r\nB,C,D,E,F,G,H,I,J\r\n",
                 {"OPEN, LINE", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        ReadCase{"ACountEndedByACommaToo",
                 "1,X,Y\r\nA,,,,,,,,,J\r\n",
                 {"A", "", "", "", "", "", "", "", "", "J"}}),
    CaseName());

TEST(HeaderLoad, MissingFileIsReportedOnTheLoadScreenAndTheMainScreenFollows) {
  const qs_test::RunResult result = run_headedit(load("NOSUCH"), block_with_old_header());
  const std::vector<std::string> from = log_after_last(result, kErrorTone);
  ASSERT_GE(from.size(), 6u);
  EXPECT_EQ(from[1], "cls");
  EXPECT_EQ(from[2], kLoadScreen);
  EXPECT_EQ(from[3], "text 18 20 E0 C:NOSUCH FILE NOT FOUND ON DISK");
  EXPECT_EQ(from[4], "pause 2");
  EXPECT_EQ(from[5], "cls");
  EXPECT_EQ(from[6], kMainScreen);
  EXPECT_EQ(header_of(result.block), kOldHeader);
  EXPECT_EQ(result.block[kReturnFlag], "YES");
}

TEST(HeaderLoad, TheEmptyPlaceholderFailsAtOnceAndTheLoadStartsAgain) {
  Disk disk;
  const qs_test::RunResult result = disk.run(load("INTAL"), block_with_old_header());
  EXPECT_EQ(disk.folder().read("INTAL.RPL"), "");
  EXPECT_TRUE(result.logged("text 18 20 E0  INPUT PAST END - FILE FORMATION ERROR"));
  EXPECT_EQ(header_of(result.block), kOldHeader);
  EXPECT_EQ(result.block[kReturnFlag], "YES");
  // Waiting at the prompt of the load screen again.
  EXPECT_EQ(result.logged_starting("cmd ").back(), "cmd ~X:S=LOADP,(3,72),(17,80),(3,72)/");
  EXPECT_EQ(result.count_logged(kLoadScreen), 3);  // first run, the report, the run again
}

// A load is all or nothing: a file that fails part-way leaves every line and flag as it was,
// and the report stays on the load screen until its error tone has ended.
TEST(HeaderLoad, AFileThatFailsPartWayLeavesTheHeaderAndFlagsAsTheyWere) {
  Disk disk;
  disk.folder().write("FOUR.RPL", " 1 \r\nA,B,C,D\r\n");
  const qs_test::RunResult result = disk.run(load("FOUR") + "Q<Enter>", block_with_old_header());
  EXPECT_EQ(header_of(result.block), kOldHeader);
  EXPECT_EQ(result.block[kReturnFlag], "YES");
  EXPECT_EQ(result.block[kPermitFlag], "YES");
  const std::vector<std::string> from = log_after_last(result, kErrorTone);
  ASSERT_GE(from.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(from.begin(), from.begin() + 6),
            (std::vector<std::string>{kErrorTone, "cls", kLoadScreen,
                                      "text 18 20 E0  INPUT PAST END - FILE FORMATION ERROR",
                                      "pause 2.74725", "cls"}));
  EXPECT_EQ(from[6], kLoadScreen);  // the load from its first step
  EXPECT_EQ(result.logged_starting("cmd ").back(), kMainScreen);
}

// Lines that hold commas or quotes (MAILRUN's return-address review takes both) come back whole
// from a save and a load; a quote the file cannot carry is saved as an apostrophe.
TEST(HeaderFile, LinesWithCommasAndQuotesComeBackFromASaveAndALoad) {
  Disk disk;
  const Header typed{"SMITH, JONES & CO",
                     "\"THE\" OFFICE",
                     "  12 ELM ST, APT 3",
                     "SAY \"HI\"",
                     "A,\"B\",C",
                     "",
                     "\"PAID\"",
                     "",
                     "NO, 12",
                     "P4 "};
  disk.run(save_as("COMMAS"), block_with(typed));
  EXPECT_EQ(disk.folder().read("COMMAS.RPL"),
            " 1 \r\n\"SMITH, JONES & CO\",'THE\" OFFICE,\"12 ELM ST, APT 3\",SAY \"HI\","
            "\"A,'B',C\",,'PAID\",,\"NO, 12\",P4 \r\n");

  const qs_test::RunResult loaded = disk.run(load("COMMAS"), block_with_old_header());
  EXPECT_EQ(header_of(loaded.block),
            (Header{"SMITH, JONES & CO", "'THE\" OFFICE", "12 ELM ST, APT 3", "SAY \"HI\"",
                    "A,'B',C", "", "'PAID\"", "", "NO, 12", "P4 "}));
  EXPECT_EQ(loaded.block[kReturnFlag], "NO");
}

// Many header files at the save prompt: the listing scrolls in rows 3 to 17 and the screen's
// title, data path, panel, prompt and answer field stay where they are.
TEST(HeaderSave, ALongListingScrollsBelowThePathLineAndKeepsThePrompt) {
  Disk disk;
  for (int i = 0; i < 120; ++i)
    disk.folder().write("H" +
                            std::string(i < 10    ? "00"
                                        : i < 100 ? "0"
                                                  : "") +
                            std::to_string(i) + ".RPL",
                        "");
  const qs_test::RunResult result = disk.run(kToSave + "AB", block_with());
  EXPECT_NE(result.row(1).find("SAVE THE HEADER TO DISK"), std::string::npos) << result.row(1);
  EXPECT_EQ(result.text(2, 5, 14), "DATA PATH: C:\\");
  EXPECT_EQ(result.text(3, 73, 6), "SAVING");  // the panel, drawn again after the listing
  // 121 names with the placeholder, five a row: H115 to H119, then INTAL.RPL alone at the
  // bottom.
  EXPECT_EQ(result.text(16, 5, 8), "H115.RPL");
  EXPECT_EQ(result.text(16, 57, 8), "H119.RPL");
  EXPECT_EQ(result.text(17, 5, 14), "INTAL.RPL     ");
  for (int row : {18, 19, 20, 21, 22, 23})
    EXPECT_EQ(result.row(row).find(".RPL"), std::string::npos) << "row " << row;
  EXPECT_EQ(result.text(21, 10, 26), "NAME OF FILE TO BE SAVED ?");
  EXPECT_EQ(result.text(21, 58, 8), "AB......");
  EXPECT_EQ(result.cursor_row, 21);
  EXPECT_EQ(result.cursor_column, 60);
  EXPECT_TRUE(result.logged("cmd ~X:S=SAVEP,(3,72),(17,80),(3,72)/"));
}

// ---- the disk ----

TEST(WriteProtectedDisk, SaveShowsTheMessageAndTheDiskPromptThenStartsAgain) {
  Disk disk;
  disk.folder().write("INTAL.RPL", "");
  const qs_test::RunResult result =
      disk.run(save_as("OFFICE") + "<Enter><Esc>x<Space>", block_with({"OFFICE"}), {{'C', 70}});
  EXPECT_FALSE(disk.folder().exists("OFFICE.RPL"));

  const std::vector<std::string> from = log_after_last(result, kErrorTone);
  const std::vector<std::string> expected{
      kErrorTone,
      "cls",
      kSaveScreen,
      "text 18 20 E0  DISK WRITE PROTECTED",
      "text 10 20 E0 DISK DRIVE NOT READY ",
      "text 12 20 E0 ENTER SPACE BAR WHEN READY",
      "text 10 20 E0 " + std::string(39, ' '),
      "text 12 20 E0 " + std::string(38, ' '),
      "pause 2.74725",
      "cls",
      kSaveScreen,
  };
  ASSERT_GE(from.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(from.begin(), from.begin() + 11), expected);
  // The save starts again and waits for a name at its prompt.
  EXPECT_EQ(result.text(21, 10, 26), "NAME OF FILE TO BE SAVED ?");
  EXPECT_EQ(result.cursor_row, 21);
  EXPECT_EQ(result.cursor_column, 58);
}

TEST(WriteProtectedDisk, WithoutThePlaceholderTheDriveCheckFailsAndTheMainScreenFollows) {
  Disk disk;
  const qs_test::RunResult result = disk.run(kToSave, block_with(), {{'C', 70}});
  const std::vector<std::string> from =
      log_after_last(result, "text 17 10 E0 DISK OR DRIVE NOT READY");
  ASSERT_GE(from.size(), 4u);
  EXPECT_EQ(from[1], "pause 3");
  EXPECT_EQ(from[2], "cls");
  EXPECT_EQ(from[3], kMainScreen);
}

// Holds the size of files this process may write, and ignores the signal that writing past it
// raises, for the life of the object: a write past the limit then fails, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(FailedSave, AWriteThatFailsLeavesTheEarlierFileAsItWas) {
  Disk disk;
  const std::string earlier = " 1 \r\nEARLIER HEADER,,,,,,,,,\r\n";
  disk.folder().write("OFFICE.RPL", earlier);
  disk.folder().write("INTAL.RPL", "");
  qs_test::RunResult result;
  {
    // The count line fits; the header line does not.
    const FileSizeLimit limit(8);
    result = disk.run(save_as("OFFICE") + "Q<Enter>", block_with({"A NEW HEADER THAT IS LONG"}));
  }
  EXPECT_EQ(disk.folder().read("OFFICE.RPL"), earlier);
  EXPECT_TRUE(result.logged(kErrorTone));
  EXPECT_TRUE(result.logged("text 18 20 E0  FILE FORMATION ERROR"));
  EXPECT_EQ(result.logged_starting("cmd ").back(), kMainScreen);
  // Nothing but the two files is left in the folder: no cut-off copy beside them.
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(disk.folder().path()))
    ++files;
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace headedit_test
