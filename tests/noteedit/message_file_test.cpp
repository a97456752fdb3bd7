// Message files: saving and loading NAME.MSS as a user does it, the exact bytes written, short
// and empty files, a missing file, a drive that is not ready, a write-protected disk and a save
// that fails part-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "tests/noteedit/noteedit_run.h"

namespace {

using namespace noteedit_test;

const std::string kCrLf = "\r\n";
const std::string kCountLine = " 1 \r\n";

std::string save_as(const std::string& name) {
  return kToSave + name + "<Enter>";
}
std::string load_from(const std::string& name) {
  return kToLoad + name + "<Enter>";
}

std::string message_file(const std::vector<std::string>& lines) {
  std::string bytes = kCountLine;
  for (int n = 0; n < kLines; ++n)
    bytes += (n < static_cast<int>(lines.size()) ? lines[n] : "") + kCrLf;
  return bytes;
}

TEST(MessageFile, ASavedMessageLoadsBackInALaterRunWithTheFlagsNo) {
  const Disk disk;
  std::filesystem::create_directory(disk.folder().path() / "DATA");
  const std::string typed =
      "DEAR FRIENDS,<Enter><Enter>  THE SPRING FAIR, 3 MAY<Enter>" + repeat("<Enter>", 10) + "Y";
  const auto first =
      disk.run(kToEntry + typed + save_as("FAIR") + kHandBack, block_with({}, "DATA"));
  ASSERT_EQ(first.exit_status, 0);
  EXPECT_EQ(first.block[16], "YES");  // a save changes no flag
  EXPECT_TRUE(disk.folder().exists("DATA/FAIR.MSS"));

  machine::CommonBlock fresh = block_with({}, "DATA");
  fresh[16] = "YES";
  fresh[17] = "YES";
  const auto second = disk.run(load_from("FAIR"), fresh);
  EXPECT_EQ(lines_of(second.block), lines_of(first.block));
  EXPECT_EQ(line(second.block, 3), "  THE SPRING FAIR, 3 MAY");
  EXPECT_EQ(second.block[16], "NO");
  EXPECT_EQ(second.block[17], "NO");
  EXPECT_EQ(second.text(21, 60, 3), "NO ");
  EXPECT_EQ(highlighted_item(second), 1);
}

struct BytesCase {
  const char* name;
  std::vector<std::string> lines;
  std::string bytes;
  std::size_t size;  // 0 where no size is told
};

void PrintTo(const BytesCase& c, std::ostream* out) {
  *out << c.name;
}

class SavedBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(SavedBytes, CountLineThenTheThirteenLinesAsStored) {
  const Disk disk;
  disk.folder().write("MAIL.MSS", message_file({"AN OLDER MESSAGE", "OF TWO LINES"}));
  machine::CommonBlock block = block_with(GetParam().lines);
  block[16] = "YES";
  block[17] = "NO";
  const auto result = disk.run(save_as("MAIL"), block);
  EXPECT_EQ(disk.folder().read("MAIL.MSS"), GetParam().bytes);
  if (GetParam().size != 0) {
    EXPECT_EQ(GetParam().bytes.size(), GetParam().size);
  }
  EXPECT_EQ(result.block, block);  // nothing in the block changes
  EXPECT_EQ(result.count_logged(kMenuScreen), 2);
  EXPECT_TRUE(result.logged_starting("tone").empty());  // replaced without a question
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SavedBytes,
    testing::Values(BytesCase{"MailExample", {"MAIL"}, " 1 \r\nMAIL\r\n" + repeat("\r\n", 12), 35},
                    BytesCase{"EmptyMessage", {}, " 1 \r\n" + repeat("\r\n", 13), 31},
                    BytesCase{"TextAsStored",
                              {"", "  A, \"QUOTED\" LINE", std::string(75, 'W')},
                              " 1 \r\n\r\n  A, \"QUOTED\" LINE\r\n" + std::string(75, 'W') +
                                  "\r\n" + repeat("\r\n", 10),
                              0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MessageLoad, ALineLongerThanSixtyIsLoadedWhole) {
  const Disk disk;
  const std::string long_line(75, 'L');
  disk.folder().write("LONG.MSS", message_file({long_line, "", "  KEEP BLANKS  "}));
  const auto result = disk.run(load_from("LONG"), block_with_old_message());
  EXPECT_EQ(line(result.block, 1), long_line);
  EXPECT_EQ(line(result.block, 2), "");
  EXPECT_EQ(line(result.block, 3), "  KEEP BLANKS  ");
  EXPECT_EQ(line(result.block, 13), "");
  EXPECT_EQ(result.block[16], "NO");
}

struct ShortFileCase {
  const char* name;
  const char* answer;
  std::string bytes;  // nothing seeded when empty: the drive check leaves the placeholder empty
};

void PrintTo(const ShortFileCase& c, std::ostream* out) {
  *out << c.name;
}

class ShortFile : public testing::TestWithParam<ShortFileCase> {};

// The read past the end goes to the load-side handler: its report on the LOAD screen until its
// tone has ended, then the load from its first step. A load is all or nothing: every line and
// both flags stay as they were.
TEST_P(ShortFile, LeavesTheMessageAsItWasReportsInputPastEndAndLoadsAgain) {
  const ShortFileCase& c = GetParam();
  const Disk disk;
  if (!c.bytes.empty()) disk.folder().write(std::string(c.answer) + ".MSS", c.bytes);
  machine::CommonBlock block = block_with_old_message();
  block[17] = "YES";  // so that a flag set before the read is complete shows
  const auto at_report = disk.run(load_from(c.answer), block);

  EXPECT_EQ(lines_of(at_report.block), lines_of(block));
  EXPECT_EQ(at_report.block[16], "YES");
  EXPECT_EQ(at_report.block[17], "YES");
  const auto since = log_since_last(at_report, "tone 37 50");
  ASSERT_GE(since.size(), 7U);
  EXPECT_EQ(std::vector<std::string>(since.begin(), since.begin() + 7),
            (std::vector<std::string>{"tone 37 50", "cls", kLoadScreen,
                                      "text 18 20 E0  INPUT PAST END - FILE FORMATION ERROR",
                                      "pause 2.74725", "cls", kLoadScreen}));
  // The load starts again: its screen once for the first try, once for the report, once again.
  EXPECT_EQ(at_report.count_logged(kLoadScreen), 3);
  EXPECT_EQ(at_report.text(21, 10, 43), "ENTER THE NAME OF THE FILE TO BE LOADED....");

  const auto left = disk.run(load_from(c.answer) + "Q<Enter>", block);
  EXPECT_EQ(left.count_logged(kMenuScreen), 2);
  EXPECT_EQ(left.block[16], "YES");
}

INSTANTIATE_TEST_SUITE_P(Files, ShortFile,
                         testing::Values(ShortFileCase{"EmptyPlaceholder", "INTAL", ""},
                                         ShortFileCase{"FiveTextLines", "SHORT",
                                                       " 1 \r\nNEW1\r\nNEW2\r\nNEW3\r\nNEW4\r\n"},
                                         ShortFileCase{"TwelveLinesAndTheCountAfterAnOpenQuote",
                                                       "OPEN", "\"1\r\n" + repeat("NEW\r\n", 12)}),
                         [](const auto& test) { return std::string(test.param.name); });

struct CountLineCase {
  const char* name;
  std::string count_line;
};

void PrintTo(const CountLineCase& c, std::ostream* out) {
  *out << c.name;
}

class CountLine : public testing::TestWithParam<CountLineCase> {};

// Whatever follows the count on the first line is passed over with it: line 1 of the file is
// message line 1, whatever the count line holds, and a quote in a line is only text.
TEST_P(CountLine, TheRestOfTheFirstLineIsPassedOver) {
  const Disk disk;
  std::string bytes = GetParam().count_line + "\r\n";
  for (int n = 1; n <= kLines; ++n) bytes += "LINE " + std::to_string(n) + "\r\n";
  disk.folder().write("COUNT.MSS", bytes);
  const auto result = disk.run(load_from("COUNT"), block_with_old_message());
  std::array<std::string, kLines> expected;
  for (int n = 1; n <= kLines; ++n) expected[n - 1] = "LINE " + std::to_string(n);
  EXPECT_EQ(lines_of(result.block), expected);
  EXPECT_EQ(result.block[16], "NO");
}

INSTANTIATE_TEST_SUITE_P(Files, CountLine,
                         testing::Values(CountLineCase{"TextAfterTheCount", " 1 xyz"},
                                         CountLineCase{"ASecondNumberAfterAComma", "1,2"},
                                         CountLineCase{"AByteOrderMarkBeforeTheCount",
                                                       "\xEF\xBB\xBF 1 "},
                                         CountLineCase{"AQuotedCount", "\"1\""}),
                         [](const auto& test) { return std::string(test.param.name); });

// A message line that begins with a quote which it never closes is loaded as it stands; the
// lines after it keep their places.
TEST(MessageLoad, AnUnclosedQuoteInALineTakesInNoOtherLine) {
  const Disk disk;
  disk.folder().write("QUOTE.MSS", message_file({"\"OPEN, QUOTE", "SECOND", "THIRD \""}));
  const auto result = disk.run(load_from("QUOTE"), block_with_old_message());
  EXPECT_EQ(line(result.block, 1), "\"OPEN, QUOTE");
  EXPECT_EQ(line(result.block, 2), "SECOND");
  EXPECT_EQ(line(result.block, 3), "THIRD \"");
  EXPECT_EQ(line(result.block, 4), "");
}

// Host names in UTF-8 are shown and typed as their code page 437 letters, and a name the
// package creates goes to the host in UTF-8.
TEST(MessageFile, HostNamesInUtf8AreListedLoadedAndSavedAsTheirLetters) {
  const Disk disk;
  disk.folder().write("\xC3\x89T\xC3\xA9.MSS",
                      message_file({"FROM \xC3\x89T\xC3\xA9"}));  // "ÉTé.MSS"
  const auto at_prompt = disk.run(kToLoad, block_with_old_message());
  EXPECT_TRUE(at_prompt.logged("text 3 18 E0 \\x90T\\x82.MSS")) << "listed as its letters";
  EXPECT_EQ(at_prompt.text(3, 18, 7), "\xC3\x89T\xC3\xA9.MSS");
  const auto loaded = disk.run(load_from("\xC3\x89T\xC3\xA9"), block_with_old_message());
  EXPECT_EQ(line(loaded.block, 1), "FROM \xC3\x89T\xC3\xA9");

  disk.run(save_as("\xC3\xA9t\xC3\xA9"), block_with({"SUMMER"}));  // "été"
  EXPECT_EQ(disk.folder().read("\xC3\xA9T\xC3\xA9.MSS"), message_file({"SUMMER"}));
}

// A data directory of two levels is a folder in a folder of the drive.
TEST(MessageFile, ADataDirectoryOfTwoLevels) {
  const Disk disk;
  disk.folder().write("club/2027/MAY.MSS", message_file({"MAY MEETING"}));
  const auto at_prompt = disk.run(kToLoad, block_with({}, "CLUB\\2027"));
  EXPECT_EQ(at_prompt.text(2, 5, 13), "C:\\CLUB\\2027\\");
  EXPECT_TRUE(at_prompt.logged("text 3 18 E0 MAY.MSS"));
  const auto loaded = disk.run(load_from("MAY"), block_with({}, "CLUB\\2027"));
  EXPECT_EQ(line(loaded.block, 1), "MAY MEETING");
  EXPECT_EQ(loaded.text(23, 39, 13), "C:\\CLUB\\2027\\");  // on the menu

  disk.run(save_as("JUNE"), block_with({"JUNE MEETING"}, "CLUB\\2027"));
  EXPECT_EQ(disk.folder().read("club/2027/JUNE.MSS"), message_file({"JUNE MEETING"}));
}

TEST(MessageLoad, AMissingFileIsReportedForTwoSecondsThenTheMenu) {
  const Disk disk;
  const auto result = disk.run(load_from("NOPE"), block_with_old_message());
  const auto since = log_since_last(result, "tone 37 50");
  ASSERT_GE(since.size(), 6U);
  EXPECT_EQ(since[1], "cls");
  EXPECT_EQ(since[2], kLoadScreen);
  EXPECT_EQ(since[3], "text 18 20 E0 C:NOPE FILE NOT FOUND ON DISK");
  EXPECT_EQ(since[4], "pause 2");
  EXPECT_EQ(since[6], kMenuScreen);
  EXPECT_EQ(lines_of(result.block), lines_of(block_with_old_message()));
  EXPECT_EQ(result.block[16], "YES");
  EXPECT_EQ(highlighted_item(result), 1);
}

class DriveNotReady : public testing::TestWithParam<const char*> {};

TEST_P(DriveNotReady, ShowsTheNoticeForThreeSecondsThenTheMenu) {
  const Disk disk;
  const auto result = disk.run(GetParam(), block_with_old_message(), {{'C', 71}});
  const auto since = log_since_last(result, "text 17 10 A0 DISK OR DRIVE NOT READY....");
  ASSERT_GE(since.size(), 4U);
  EXPECT_EQ(since[1], "pause 3");
  EXPECT_EQ(since[2], "cls");
  EXPECT_EQ(since[3], kMenuScreen);
  EXPECT_FALSE(result.logged_starting("text 21 10 0F ENTER THE NAME").size() > 0);
  EXPECT_EQ(lines_of(result.block), lines_of(block_with_old_message()));
  EXPECT_EQ(highlighted_item(result), 1);
}

INSTANTIATE_TEST_SUITE_P(LoadAndSave, DriveNotReady,
                         testing::Values("<Down><Enter>", "<Down><Down><Enter>"));

TEST(MessageSave, AWriteProtectedDiskIsReportedAndTheSaveStartsAgainAfterTheSpaceBar) {
  const Disk disk;
  disk.folder().write("INTAL.MSS", "");  // opening it for appending writes nothing
  const std::string old_file = message_file({"THE OLD MESSAGE"});
  disk.folder().write("MAIL.MSS", old_file);
  const auto block = block_with_old_message();

  const auto at_prompt = disk.run(save_as("MAIL") + "<Enter><Esc>xQ", block, {{'C', 70}});
  EXPECT_TRUE(at_prompt.logged("tone 37 50"));
  EXPECT_EQ(at_prompt.text(18, 20, 21), " DISK WRITE PROTECTED");
  EXPECT_EQ(at_prompt.text(10, 20, 21), "DISK DRIVE NOT READY ");
  EXPECT_EQ(at_prompt.text(12, 20, 26), "ENTER SPACE BAR WHEN READY");
  EXPECT_EQ(at_prompt.count_logged(kSaveScreen), 2);
  EXPECT_TRUE(at_prompt.logged_starting("pause ").empty());  // the prompt waits for the space bar

  const auto again = disk.run(save_as("MAIL") + "<Space>", block, {{'C', 70}});
  EXPECT_EQ(again.count_logged(kSaveScreen), 3);
  EXPECT_EQ(again.logged_starting("pause "), std::vector<std::string>{"pause 2.74725"});
  EXPECT_EQ(again.text(10, 20, 39), std::string(39, ' '));
  EXPECT_EQ(again.text(21, 10, 30), "ENTER NAME OF FILE TO BE SAVED");
  EXPECT_EQ(disk.folder().read("MAIL.MSS"), old_file);
}

// Every file grows to at most this many bytes while the limit is in force.
constexpr rlim_t kFileSizeLimit = 100;

// A save whose writes fail part-way: the file it was to replace keeps its old contents, and no
// part of the new one is left in the folder.
TEST(MessageSave, ASaveThatFailsPartWayLeavesTheOldFileAsItWas) {
  const Disk disk;
  const std::string old_file = message_file({"THE OLD MESSAGE", "STAYS WHOLE"});
  disk.folder().write("MAIL.MSS", old_file);
  std::vector<std::string> long_lines(kLines, std::string(40, 'N'));
  const auto block = block_with(long_lines);
  const std::string keys = save_as("MAIL") + "Q<Enter>";

  // The limit holds in a child process only; a write past it fails as on a full disk, and the
  // save-side handler reports it and starts the save again.
  const auto save_under_limit = [&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = kFileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto result = disk.run(keys, block);
    limit.rlim_cur = unlimited;  // so that what follows can be written out in full
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool reported = result.logged("tone 37 50") && result.count_logged(kSaveScreen) == 3 &&
                          result.count_logged(kMenuScreen) == 2;
    if (!reported) {
      for (const auto& entry : result.log) std::cerr << entry << "\n";
    }
    std::_Exit(reported ? 0 : 1);
  };
  EXPECT_EXIT(save_under_limit(), testing::ExitedWithCode(0), "");

  EXPECT_EQ(disk.folder().read("MAIL.MSS"), old_file);
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(disk.folder().path()))
    ++files;
  EXPECT_EQ(files, 2);  // MAIL.MSS and the placeholder INTAL.MSS
}

}  // namespace
