// MAILER's data drive and directory question, as a user answers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/harness.h"

namespace {

using qs_test::RunRequest;
using qs_test::TempDir;

// Ten steps down bring the bar to the data path item and Enter opens the drive question. An item
// added above it in the menu changes this count.
constexpr const char* kToDataPath =
    "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>";
// The row below this one carries the hint, or the reason for a refusal.
constexpr int kQuestionRow = 22;

// Screen text is read at a fixed width and comes padded with blanks; a wholly blank row becomes an
// empty string.
std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Drive C holds the directories OLD and CLUB\2027, drive A the directory MAIL; the block's data
// path is C:\OLD\.
class DataPathTest : public ::testing::Test {
 protected:
  DataPathTest() {
    std::filesystem::create_directories(c_.path() / "OLD");
    std::filesystem::create_directories(c_.path() / "CLUB" / "2027");
    std::filesystem::create_directories(a_.path() / "MAIL");
  }

  // Each call is a new run starting from drive C and OLD, so no answer carries over to the next.
  // When the keys run out the run stops where it is, which lets a test look at a question still
  // open.
  qs_test::RunResult answer(const std::string& keys,
                            std::vector<std::pair<char, int>> faults = {}) {
    RunRequest request;
    request.block[1] = "C";
    request.block[2] = "OLD";
    request.drives = {{'A', a_.path()}, {'C', c_.path()}};
    request.drive_faults = std::move(faults);
    request.keys = std::string(kToDataPath) + keys;
    return qs_test::run(request);
  }

  // The fixture owns both folders, so they outlast the run and a test can check what was made in
  // them; cases in one test share them.
  TempDir a_, c_;
};

TEST_F(DataPathTest, TheQuestionSaysWhatItTakes) {
  // No keys after the menu choice leave the drive question open; one Enter keeps C and leads to
  // the directory question.
  const auto asked = answer("");
  EXPECT_EQ(trimmed(asked.text(kQuestionRow, 8, 64)), "DATA DRIVE LETTER (A TO Z) ? C");
  EXPECT_EQ(trimmed(asked.text(kQuestionRow + 1, 8, 64)),
            "ENTER KEEPS C, ESC CANCELS.  DRIVES SET UP: A C");
  const auto directory = answer("<Enter>");
  EXPECT_EQ(trimmed(directory.text(kQuestionRow, 8, 64)), "DATA DIRECTORY (\\ FOR THE ROOT) ? OLD");
  EXPECT_EQ(trimmed(directory.text(kQuestionRow + 1, 8, 64)),
            "ENTER KEEPS OLD, ESC CANCELS.  LEVELS AS CLUB\\2027");
}

// Answers that are taken, or cancelled, and what the menu then shows.
TEST_F(DataPathTest, AnswersTakenKeptOrCancelled) {
  const struct {
    std::string keys;
    std::string drive, directory, outcome;
  } cases[] = {
      {"a<Enter>mail<Enter>", "A", "MAIL", "DATA PATH NOW A:\\MAIL\\"},
      {"<Enter><Enter>", "C", "OLD", "DATA PATH KEPT: C:\\OLD\\"},
      {"<Enter>\\<Enter>", "C", "", "DATA PATH NOW C:\\"},
      {"<Enter>\\club\\2027\\<Enter>", "C", "CLUB\\2027", "DATA PATH NOW C:\\CLUB\\2027\\"},
      {"<Esc>", "C", "OLD", "CANCELLED.  DATA PATH KEPT: C:\\OLD\\"},
      {"a<Enter><Esc>", "C", "OLD", "CANCELLED.  DATA PATH KEPT: C:\\OLD\\"},
  };
  for (const auto& c : cases) {
    const auto result = answer(c.keys);
    EXPECT_EQ(result.block[1], c.drive) << c.keys;
    EXPECT_EQ(result.block[2], c.directory) << c.keys;
    EXPECT_EQ(trimmed(result.text(kQuestionRow, 8, 64)), c.outcome) << c.keys;
    EXPECT_EQ(trimmed(result.text(kQuestionRow + 1, 8, 64)), "") << c.keys;
    // Cuts the path off the end of the message, so "DATA PATH KEPT: C:\OLD\" gives "C:\OLD\",
    // which the menu's own line must show too. This works because no path here holds a space.
    const std::string shown = c.outcome.substr(c.outcome.rfind(' ') + 1);
    EXPECT_EQ(trimmed(result.text(16, 50, 20)), shown) << c.keys;
    EXPECT_FALSE(result.logged("tone 37 10")) << c.keys;
  }
}

// A refused answer is answered with the tone, says why below the question and asks again; the
// block is not touched.
TEST_F(DataPathTest, RefusedAnswersSayWhyAndAskAgain) {
  // The last case types two backslashes in a row, which leaves an empty level between them.
  const struct {
    std::string keys;
    std::string question, why;
  } cases[] = {
      {"q<Enter>", "DATA DRIVE LETTER (A TO Z) ?", "DRIVE Q IS NOT SET UP.  DRIVES SET UP: A C"},
      {"1<Enter>", "DATA DRIVE LETTER (A TO Z) ?", "A DRIVE IS ONE LETTER, A TO Z"},
      {"<Enter>a.b.c<Enter>", "DATA DIRECTORY (\\ FOR THE ROOT) ?",
       "EACH LEVEL IS A NAME OF UP TO 8 LETTERS, \\ BETWEEN LEVELS"},
      {"<Enter>club\\\\2027<Enter>", "DATA DIRECTORY (\\ FOR THE ROOT) ?",
       "EACH LEVEL IS A NAME OF UP TO 8 LETTERS, \\ BETWEEN LEVELS"},
  };
  for (const auto& c : cases) {
    const auto result = answer(c.keys);
    EXPECT_EQ(result.exit_status, 3) << c.keys;  // waiting at the question again
    EXPECT_TRUE(result.logged("tone 37 10")) << c.keys;
    // Only the start is compared, so the test does not settle what the answer field holds after a
    // refusal.
    EXPECT_TRUE(result.text(kQuestionRow, 8, 64).starts_with(c.question)) << c.keys;
    EXPECT_EQ(trimmed(result.text(kQuestionRow + 1, 8, 64)), c.why) << c.keys;
    EXPECT_EQ(result.colour(kQuestionRow + 1, 8), (machine::Colour{15, 4})) << c.keys;
    EXPECT_EQ(result.block[1], "C") << c.keys;
    EXPECT_EQ(result.block[2], "OLD") << c.keys;
  }
}

TEST_F(DataPathTest, AMissingDirectoryIsMadeOnYes) {
  // The keys stop at the yes/no question, where the block must still hold the old directory.
  const auto asked = answer("<Enter>new\\cards<Enter>");
  EXPECT_EQ(trimmed(asked.text(kQuestionRow, 8, 64)),
            "C:\\NEW\\CARDS\\ IS NOT THERE.  MAKE IT (Y/N) ?");
  EXPECT_EQ(asked.block[2], "OLD");

  // No leads back to the directory question with OLD offered again, not to the menu, and makes
  // nothing on the disk.
  const auto no = answer("<Enter>new<Enter>n");
  EXPECT_EQ(trimmed(no.text(kQuestionRow, 8, 64)), "DATA DIRECTORY (\\ FOR THE ROOT) ? OLD");
  EXPECT_TRUE(no.text(kQuestionRow + 1, 8, 64).starts_with("ENTER KEEPS OLD,"));
  EXPECT_FALSE(std::filesystem::exists(c_.path() / "NEW"));

  // The x is refused and the question stays open, so the y after it still counts; both missing
  // levels are then made at once.
  const auto yes = answer("<Enter>new\\cards<Enter>xy");
  EXPECT_TRUE(yes.logged("tone 40 20"));  // x is no answer to a yes/no question
  EXPECT_TRUE(std::filesystem::is_directory(c_.path() / "NEW" / "CARDS"));
  EXPECT_EQ(yes.block[2], "NEW\\CARDS");
  EXPECT_EQ(trimmed(yes.text(kQuestionRow, 8, 64)), "DATA PATH NOW C:\\NEW\\CARDS\\");
}

// A directory that cannot be used or made is refused with its cause in one line, and the block
// keeps the data path it had.
TEST_F(DataPathTest, ADirectoryThatCannotBeMadeOrUsedSaysWhy) {
  std::ofstream(c_.path() / "LIST", std::ios::binary) << " 0 \r\n";  // a mailing list
  const struct {
    const char* what;
    std::string keys;
    // Pairs of a drive and the error number its disk gives; the expected text shows the cause each
    // number stands for.
    std::vector<std::pair<char, int>> faults;
    std::string why;
  } cases[] = {
      {"a list file where a level goes",
       "<Enter>list\\2027<Enter>",
       {},
       "C:\\LIST\\2027\\ CANNOT BE USED: A FILE NAMED LIST IS IN THE WAY"},
      {"a list file of the directory's name",
       "<Enter>list<Enter>",
       {},
       "C:\\LIST\\ CANNOT BE USED: A FILE NAMED LIST IS IN THE WAY"},
      {"a full disk",
       "<Enter>new<Enter>y",
       {{'C', 61}},
       "C:\\NEW\\ CANNOT BE MADE: THE DISK IS FULL"},
      {"a write-protected disk",
       "<Enter>new<Enter>y",
       {{'C', 70}},
       "C:\\NEW\\ CANNOT BE MADE: THE DISK IS WRITE-PROTECTED"},
      {"a drive not ready",
       "a<Enter>mail<Enter>",
       {{'A', 71}},
       "A:\\MAIL\\ CANNOT BE USED: THE DRIVE IS NOT READY"},
      {"a damaged disk",
       "a<Enter>mail<Enter>",
       {{'A', 72}},
       "A:\\MAIL\\ CANNOT BE USED: THE DISK IS DAMAGED"},
      // Too long for the row with its data path: the question above shows the path.
      {"a long path",
       "<Enter>list\\abcdefgh\\ab<Enter>",
       {},
       "CANNOT BE USED: A FILE NAMED LIST IS IN THE WAY"},
  };
  // In the last case the full sentence would be 20 characters of path, a blank and 47 of reason,
  // 68 in all against a row of 64. The first case comes to 61 and keeps its path.
  for (const auto& c : cases) {
    const auto result = answer(c.keys, c.faults);
    EXPECT_EQ(result.exit_status, 3) << c.what;  // asked again
    EXPECT_TRUE(result.text(kQuestionRow, 8, 64).starts_with("DATA DIRECTORY")) << c.what;
    EXPECT_EQ(trimmed(result.text(kQuestionRow + 1, 8, 64)), c.why) << c.what;
    EXPECT_TRUE(result.logged("tone 37 10")) << c.what;
    // Where "a" was typed the drive had been accepted already, yet the block must still say C:
    // drive and directory change together or not at all.
    EXPECT_EQ(result.block[1], "C") << c.what;
    EXPECT_EQ(result.block[2], "OLD") << c.what;
  }
  // Both failed attempts to make NEW must leave no folder behind. The second depends on this too,
  // since the question its y answers comes up only while NEW is missing.
  EXPECT_FALSE(std::filesystem::exists(c_.path() / "NEW"));
  EXPECT_TRUE(std::filesystem::is_regular_file(c_.path() / "LIST"));
}

}  // namespace
