// The line limits a screen names agree with what its field takes, and say what the card prints
// of a longer line that came from a file.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace {

struct Limit {
  const char* what;
  std::string program, job;
  std::string to_field;  // keys from the start to the field
  int slot;              // where the typed line goes; 0: MAILRUN's working stamp line
  std::size_t length;    // what the field takes
  int row, column;       // where the screen names the limit
  std::string shown;
};

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}

TEST(LineLimits, EachScreenNamesWhatItsFieldTakes) {
  const Limit limits[] = {
      {"HEADEDIT's return address", "HEADEDIT", "", "<Enter><Enter>", 3, 26, 10, 61,
       "UP TO 26 LETTERS."},
      {"HEADEDIT's permit stamp", "HEADEDIT", "", "<Enter><Down><Down><Enter>", 9, 19, 14, 61,
       "UP TO 19 LETTERS,"},
      {"MAILRUN's return-address review", "MAILRUN", "3", "1<Enter>Y2", 3, 41, 19, 12,
       "UP TO 41 LETTERS HERE; THE CARD PRINTS EVERY LINE WHOLE"},
      {"MAILRUN's stamp review", "MAILRUN", "5", "1<Enter>2", 0, 19, 22, 13,
       "UP TO 19 LETTERS; OF A LONGER LINE THE CARD PRINTS 19"},
  };
  for (const Limit& limit : limits) {
    qs_test::RunRequest request;
    request.program = limit.program;
    request.block[1] = "C";
    request.block[48] = limit.job;
    request.keys = limit.to_field + std::string(limit.length + 5, 'X');
    const auto result = qs_test::run(request);
    EXPECT_EQ(result.text(limit.row, limit.column, static_cast<int>(limit.shown.size())),
              limit.shown)
        << limit.what;
    // One tone for each letter past what the field takes; the field shows exactly that many.
    EXPECT_EQ(result.count_logged("tone 37 10"), 5) << limit.what;
    if (limit.slot != 0) {
      request.keys += "<Enter>";
      EXPECT_EQ(qs_test::run(request).block[limit.slot], std::string(limit.length, 'X'))
          << limit.what;
    }
  }
}

// HEADEDIT's entry screen says what the card makes of longer lines from a file.
TEST(LineLimits, HeadeditSaysWhatTheCardPrintsOfLongerLines) {
  qs_test::RunRequest request;
  request.program = "HEADEDIT";
  request.block[1] = "C";
  request.keys = "<Enter><Enter>";
  const auto result = qs_test::run(request);
  std::string said;
  for (int row = 16; row <= 20; ++row) said += trimmed(result.text(row, 61, 19)) + " ";
  EXPECT_EQ(trimmed(said),
            "LONGER LINES FROM A FILE: THE CARD PRINTS ADDRESS LINES WHOLE, STAMP LINES CUT AT "
            "19.");
}

}  // namespace
