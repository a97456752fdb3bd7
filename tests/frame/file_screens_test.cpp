// The load and save screens of both editors tell the user, in the same words, which keys act at
// their file-name prompt; HEADEDIT's status row says what its flags mean.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace {

struct FileScreen {
  const char* name;
  std::string program;
  std::string keys;  // from the program's first screen to the file-name prompt
  std::string enter_does;
  std::string erase_does;
};

void PrintTo(const FileScreen& screen, std::ostream* out) {
  *out << screen.name;
}

class FileScreenKeys : public ::testing::TestWithParam<FileScreen> {};

TEST_P(FileScreenKeys, NameTheKeysThatActAtThePrompt) {
  const FileScreen& screen = GetParam();
  qs_test::RunRequest request;
  request.program = screen.program;
  request.block[1] = "C";
  request.keys = screen.keys;
  const qs_test::RunResult result = qs_test::run(request);
  ASSERT_EQ(result.cursor_row, 21) << "not at the file-name prompt";
  ASSERT_EQ(result.cursor_column, 58);
  EXPECT_EQ(result.row(23), "  ENTER  " + screen.enter_does +
                                std::string(34 - screen.enter_does.size(), ' ') +
                                "Q OR ESC  BACK TO THE MENU" + std::string(11, ' '));
  EXPECT_EQ(result.row(24), "  DEL OR END  " + screen.erase_does +
                                std::string(29 - screen.erase_does.size(), ' ') +
                                "HOME INS ALT-H  AS WHILE TYPING" + std::string(6, ' '));
  EXPECT_EQ(result.colour(24, 3), (machine::Colour{14, 1}));  // the keys stand out
  EXPECT_EQ(result.colour(24, 15), (machine::Colour{15, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    BothEditors, FileScreenKeys,
    ::testing::Values(FileScreen{"HeadeditLoad", "HEADEDIT", "<Down><Enter>", "LOAD THE FILE",
                                 "ERASE WHAT YOU LAST EDITED"},
                      FileScreen{"HeadeditSave", "HEADEDIT", "<Down><Down><Enter>",
                                 "SAVE THE HEADER", "ERASE WHAT YOU LAST EDITED"},
                      FileScreen{"NoteeditLoad", "NOTEEDIT", "<Down><Enter>", "LOAD THE FILE",
                                 "ERASE THE WHOLE MESSAGE"},
                      FileScreen{"NoteeditSave", "NOTEEDIT", "<Down><Down><Enter>",
                                 "SAVE THE MESSAGE", "ERASE THE WHOLE MESSAGE"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(HeadeditStatusRow, NamesWhatItsFlagsMean) {
  qs_test::RunRequest request;
  request.program = "HEADEDIT";
  request.block[1] = "C";
  request.block[13] = "YES";
  const qs_test::RunResult result = qs_test::run(request);
  EXPECT_EQ(result.text(23, 5, 35), "TYPED IN HERE:  RETURN ADDRESS: YES");
  EXPECT_EQ(result.text(23, 41, 17), "PERMIT STAMP: NO ");
  // The third flag is in no use: its label says so.
  EXPECT_EQ(result.text(23, 61, 16), "UNUSED FLAG: NO ");
  EXPECT_EQ(result.row(25).substr(0, 71),
            " YES: TYPED IN HERE.  NO: CLEARED, LOADED FROM A FILE OR NOT TYPED YET.");
}

}  // namespace
