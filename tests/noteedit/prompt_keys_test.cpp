// The command keys of the message entry pressed at the file-name prompt of the load and the save
// screen: the load or save is abandoned and the entry goes on as at a line, on the screen as it
// stands, both before any entry of the run and after one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "tests/noteedit/noteedit_run.h"

namespace {

using namespace noteedit_test;

enum class Prompt { kLoad, kSave };
void PrintTo(Prompt prompt, std::ostream* out) {
  *out << (prompt == Prompt::kLoad ? "load prompt" : "save prompt");
}

enum class Next {
  kMenu,         // the message menu, drawn afresh
  kEntryScreen,  // the message entry from its first step, on its screen drawn afresh
  kSameScreen,   // the entry or the question goes on on the load or save screen
};

struct PromptKeyCase {
  const char* name;
  const char* key;
  bool after_entry;  // a message entry left with Esc on line 3 ran before
  const char* then;  // typed after the key
  Next next;
  bool all_lines_empty;
  std::vector<std::pair<int, std::string>> changed;  // lines that then differ
  const char* flag;
  bool prompt_dots;  // 8 dots, the file-name field's length, written at row 21 from column 16
  bool question;
};

void PrintTo(const PromptKeyCase& c, std::ostream* out) {
  *out << c.name;
}

const char* prompt_text(Prompt prompt) {
  return prompt == Prompt::kLoad ? "ENTER THE NAME OF THE FILE TO BE LOADED...."
                                 : "ENTER NAME OF FILE TO BE SAVED";
}

const std::string kPromptDots = "text 21 16 F0 ........";

// The prompt as it shows after the dots of Home or Alt-H went over its columns 16 to 23.
std::string prompt_with_dots(Prompt prompt) {
  std::string text = prompt_text(prompt);
  return text.replace(6, 8, 8, '.');
}

class PromptKey : public testing::TestWithParam<std::tuple<Prompt, PromptKeyCase>> {};

TEST_P(PromptKey, ActsAsAtALineOnTheScreenAsItStands) {
  const auto& [prompt, c] = GetParam();
  const std::string before = c.after_entry ? kToEntry + "<Enter><Enter><Esc>" : "";
  const std::string to_prompt = prompt == Prompt::kLoad ? kToLoad : kToSave;
  const std::string& screen = prompt == Prompt::kLoad ? kLoadScreen : kSaveScreen;
  const Disk disk;
  const auto result = disk.run(before + to_prompt + c.key + c.then, block_with_old_message());

  std::array<std::string, kLines> expected = lines_of(block_with_old_message());
  if (c.all_lines_empty) expected.fill("");
  for (const auto& [n, text] : c.changed) expected[n - 1] = text;
  EXPECT_EQ(lines_of(result.block), expected);
  EXPECT_EQ(result.block[16], c.flag);
  EXPECT_FALSE(disk.folder().exists("MAIL.MSS"));

  const auto since_chooser = log_since_last(result, screen);
  const auto drawn = [&](const std::string& command) {
    return std::find(since_chooser.begin(), since_chooser.end(), command) != since_chooser.end();
  };
  const std::string prompt_shown =
      result.text(21, 10, static_cast<int>(strlen(prompt_text(prompt))));
  const std::string prompt_expected =
      c.prompt_dots ? prompt_with_dots(prompt) : prompt_text(prompt);
  switch (c.next) {
    case Next::kMenu:
      EXPECT_TRUE(drawn(kMenuScreen));
      EXPECT_EQ(highlighted_item(result), 1);
      break;
    case Next::kEntryScreen:
      EXPECT_TRUE(drawn(kEntryScreen));
      EXPECT_FALSE(drawn(kMenuScreen));
      EXPECT_NE(prompt_shown, prompt_text(prompt));
      break;
    case Next::kSameScreen:
      EXPECT_FALSE(drawn(kEntryScreen));
      EXPECT_FALSE(drawn(kMenuScreen));
      EXPECT_EQ(prompt_shown, prompt_expected);
      break;
  }
  EXPECT_EQ(drawn(kPromptDots), c.prompt_dots);
  if (c.question) {
    EXPECT_EQ(result.text(18, 13, 55), kQuestion);
  }
  EXPECT_EQ(result.logged("cmd ~X:S=HELP2/"), std::string(c.key) == "<Alt-H>");
}

const std::vector<std::pair<int, std::string>> kNone;

INSTANTIATE_TEST_SUITE_P(
    Keys, PromptKey,
    testing::Combine(testing::Values(Prompt::kLoad, Prompt::kSave),
                     testing::Values(PromptKeyCase{"EscBefore", "<Esc>", false, "", Next::kMenu,
                                                   false, kNone, "YES", false, false},
                                     PromptKeyCase{"EscAfter", "<Esc>", true, "", Next::kMenu,
                                                   false, kNone, "YES", false, false},
                                     PromptKeyCase{"DelBefore",
                                                   "<Del>",
                                                   false,
                                                   "Z<Enter>",
                                                   Next::kEntryScreen,
                                                   true,
                                                   {{1, "Z"}},
                                                   "YES",
                                                   false,
                                                   false},
                                     PromptKeyCase{"DelAfter",
                                                   "<Del>",
                                                   true,
                                                   "Z<Enter>",
                                                   Next::kEntryScreen,
                                                   true,
                                                   {{1, "Z"}},
                                                   "YES",
                                                   false,
                                                   false},
                                     PromptKeyCase{"EndBefore", "<End>", false, "", Next::kMenu,
                                                   true, kNone, "NO", false, false},
                                     PromptKeyCase{"EndAfter", "<End>", true, "", Next::kMenu, true,
                                                   kNone, "NO", false, false},
                                     // Before any entry Home writes the dots over the name field's
                                     // row, empties no line, and the entry starts at line 1.
                                     PromptKeyCase{"HomeBefore",
                                                   "<Home>",
                                                   false,
                                                   "Z<Enter>",
                                                   Next::kEntryScreen,
                                                   false,
                                                   {{1, "Z"}},
                                                   "YES",
                                                   true,
                                                   false},
                                     // After it the dots go over the prompt, the current line (3)
                                     // is emptied and the entry goes on with line 4.
                                     PromptKeyCase{"HomeAfter",
                                                   "<Home>",
                                                   true,
                                                   "Z<Enter>",
                                                   Next::kSameScreen,
                                                   false,
                                                   {{3, ""}, {4, "Z"}},
                                                   "YES",
                                                   true,
                                                   false},
                                     PromptKeyCase{"InsBefore", "<Ins>", false, "",
                                                   Next::kSameScreen, false, kNone, "YES", false,
                                                   true},
                                     PromptKeyCase{"InsAfter", "<Ins>", true, "", Next::kSameScreen,
                                                   false, kNone, "YES", false, true},
                                     PromptKeyCase{"AltHBefore",
                                                   "<Alt-H>",
                                                   false,
                                                   "<Esc>Z<Enter>",
                                                   Next::kEntryScreen,
                                                   false,
                                                   {{1, "Z"}},
                                                   "YES",
                                                   true,
                                                   false},
                                     PromptKeyCase{"AltHAfter",
                                                   "<Alt-H>",
                                                   true,
                                                   "<Esc>Z<Enter>",
                                                   Next::kSameScreen,
                                                   false,
                                                   {{3, "Z"}},
                                                   "YES",
                                                   true,
                                                   false})),
    [](const auto& test) {
      return std::string(std::get<0>(test.param) == Prompt::kLoad ? "Load" : "Save") +
             std::get<1>(test.param).name;
    });

// The dots go on the row of the field that Alt-H ended, the file-name field, as long as it is;
// after the help page the current line's stored text goes at its own row over the load screen.
TEST(PromptKey, AltHAfterAnEntryWritesTheDotsOverThePromptAndTheLineAtItsRow) {
  const auto result = Disk().run(kToEntry + "<Enter><Enter><Esc>" + kToLoad + "<Alt-H><Esc>",
                                 block_with_old_message());
  EXPECT_EQ(result.text(21, 10, 43), prompt_with_dots(Prompt::kLoad));
  EXPECT_EQ(result.colour(21, 16), kLineColour);
  EXPECT_EQ(result.colour(21, 23), kLineColour);
  EXPECT_EQ(result.text(5, 16, 54), "OLD3" + std::string(50, ' '));
  EXPECT_EQ(result.cursor_row, 5);
  EXPECT_EQ(result.cursor_column, 16);
}

// "Q" or "q" at either prompt: the screen is cleared, then the menu is drawn (which clears it
// again in its own colour).
TEST(PromptQuit, ClearsTheScreenThenDrawsTheMenu) {
  for (const std::string& to_prompt : {kToLoad, kToSave}) {
    for (const std::string answer : {"Q", "q"}) {
      const auto result = Disk().run(to_prompt + answer + "<Enter>", block_with_old_message());
      const auto since = log_since_last(result, "text 21 58 F0 " + answer);
      ASSERT_GE(since.size(), 4U) << to_prompt << answer;
      EXPECT_EQ(since[1], "cls") << to_prompt << answer;
      EXPECT_EQ(since[2], "cls") << to_prompt << answer;
      EXPECT_EQ(since[3], kMenuScreen) << to_prompt << answer;
      EXPECT_EQ(highlighted_item(result), 1);
      EXPECT_EQ(lines_of(result.block), lines_of(block_with_old_message()));
    }
  }
}

}  // namespace

namespace {

TEST(PromptKey, TheCurrentLineOutlivesACompletedLoad) {
  const Disk disk;
  std::string file = " 1 \r\n";
  for (int n = 1; n <= kLines; ++n) file += "NEW" + std::to_string(n) + "\r\n";
  disk.folder().write("MSG.MSS", file);
  // Esc on line 3, a load, then Home at the save prompt: line 3 of the loaded message goes.
  const auto result =
      disk.run(kToEntry + "<Enter><Enter><Esc>" + kToLoad + "MSG<Enter>" + kToSave + "<Home>",
               block_with_old_message());
  EXPECT_EQ(line(result.block, 2), "NEW2");
  EXPECT_EQ(line(result.block, 3), "");
  EXPECT_EQ(line(result.block, 4), "NEW4");
  EXPECT_EQ(result.text(21, 10, 30), prompt_with_dots(Prompt::kSave));
  EXPECT_EQ(result.text(5, 16, 54), std::string(54, ' '));  // line 3's row as the listing left it
  EXPECT_EQ(result.cursor_row, 6);                          // the entry goes on with line 4
  EXPECT_EQ(result.cursor_column, 16);
}

}  // namespace
