// The command keys at the file-name prompts of the load and save screens: the load or save is
// abandoned and the key acts on the editing state as the last header editing left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headedit/headedit_run.h"

namespace headedit_test {
namespace {

// Types NEW on the first of the ten header lines, passes the other nine with Enter, and answers
// the question that follows with Y.
const std::string kConfirmedTotalEdit = kEditTotal + "NEW<Enter>" + repeat("<Enter>", 9) + "Y";

struct Prompt {
  // Becomes part of the generated test names, so it may hold only letters, digits and underscores.
  const char* name;
  std::string keys;  // from the main screen to the prompt
};
const Prompt kLoadPrompt{"Load", kToLoad};
const Prompt kSavePrompt{"Save", kToSave};

// ---- before any header editing ----

struct BeforeEditingCase {
  Prompt prompt;
  std::string key;
};

void PrintTo(const BeforeEditingCase& c, std::ostream* out) {
  *out << c.prompt.name << " prompt, key " << c.key;
}

class BeforeEditing : public ::testing::TestWithParam<BeforeEditingCase> {};

// End and Del empty header lines once an editing has taken place; here the old header and both YES
// flags must survive them. The main screen is counted twice, once at the start and once after the
// key, and the editing screen must not appear at all.
TEST_P(BeforeEditing, KeyLeadsToTheMainScreenWithoutClearingAnything) {
  const BeforeEditingCase& c = GetParam();
  const qs_test::RunResult result = run_headedit(c.prompt.keys + c.key, block_with_old_header());
  EXPECT_EQ(header_of(result.block), kOldHeader);
  EXPECT_EQ(result.block[kReturnFlag], "YES");
  EXPECT_EQ(result.block[kPermitFlag], "YES");
  EXPECT_EQ(result.logged_starting("cmd ").back(), kMainScreen);
  EXPECT_EQ(result.count_logged(kMainScreen), 2);
  EXPECT_FALSE(result.logged(kEditingScreen));
}

// Crosses the two prompts with the five keys, which gives ten cases.
std::vector<BeforeEditingCase> every_prompt_and_key() {
  std::vector<BeforeEditingCase> cases;
  for (const Prompt& prompt : {kLoadPrompt, kSavePrompt})
    for (const char* key : {"<Esc>", "<End>", "<Del>", "<Home>", "<Ins>"})
      cases.push_back({prompt, key});
  return cases;
}

std::string prompt_and_key(const ::testing::TestParamInfo<BeforeEditingCase>& test) {
  const std::string& key = test.param.key;
  // Drops the angle brackets, which GoogleTest does not accept in a test name: "<Esc>" has five
  // characters, so three are kept from position 1, and the load case is called LoadEsc.
  return std::string(test.param.prompt.name) + key.substr(1, key.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, BeforeEditing, ::testing::ValuesIn(every_prompt_and_key()),
                         prompt_and_key);

// Alt-H needs the section column, which no header editing has set yet: the cursor cannot be
// placed at column 0, and error recovery shows its general report over the file screen.
TEST(BeforeEditing, AltHAtTheLoadPromptGivesTheGeneralReportThenTheMainScreen) {
  const qs_test::RunResult result = run_headedit(kToLoad + "<Alt-H>", block_with_old_header());
  const std::vector<std::string> from = log_after_last(result, kErrorTone);
  // The checks below index up to 5, so a shorter log has to end the test here.
  ASSERT_GE(from.size(), 6u);
  // Only the beginning is compared, which leaves the line number after it open.
  EXPECT_TRUE(from[1].starts_with("text 8 15 E0 ERROR  5 IN LINE ")) << from[1];
  EXPECT_EQ(from[2], "text 10 15 E0  RETURNING TO START OF PROGRAM");
  EXPECT_EQ(from[3], "pause 4");
  EXPECT_EQ(from[4], "cls");
  EXPECT_EQ(from[5], kMainScreen);
  EXPECT_FALSE(result.logged("cmd ~X:S=HELP1/"));
  EXPECT_EQ(header_of(result.block), kOldHeader);
  // The run ended for want of keys and not through the error: the program was back at the main
  // screen, waiting for input.
  EXPECT_EQ(result.end, machine::RunEnd::kKeysExhausted);
}

TEST(BeforeEditing, TheReportStandsOverTheLoadScreenUntilThePauseEnds) {
  // HEADEDIT's report does not clear the display: nothing is cleared between the load
  // screen's prompt and the report's last line.
  const qs_test::RunResult result = run_headedit(kToLoad + "<Alt-H>");
  const int report = index_of(result, "text 10 15 E0  RETURNING TO START OF PROGRAM");
  ASSERT_GT(report, 0);
  const int prompt = index_of(result, "text 21 10 0F ENTER THE NAME OF THE FILE TO BE LOADED....");
  ASSERT_GT(prompt, 0);
  // Walks the log from the prompt to the report's last line; the two assertions above make sure
  // that both were found before their positions are used.
  for (int i = prompt; i < report; ++i)
    EXPECT_NE(result.log[static_cast<std::size_t>(i)], "cls") << i;
}

// A finished and confirmed editing does not make the help available at the prompt: the report
// comes once, the main screen follows, and the confirmed line NEW is still in the block.
TEST(AfterYes, AltHAtTheSavePromptGivesTheGeneralReport) {
  const qs_test::RunResult result = run_headedit(kConfirmedTotalEdit + kToSave + "<Alt-H>");
  EXPECT_EQ(result.logged_starting("text 8 15 E0 ERROR  5 IN LINE ").size(), 1u);
  EXPECT_EQ(result.logged_starting("cmd ").back(), kMainScreen);
  EXPECT_EQ(result.block[kReturnSlot], "NEW");
}

// ---- after header editing ----

TEST(AfterEditing, EndAtTheLoadPromptAfterAConfirmedTotalEditEmptiesTheHeader) {
  const qs_test::RunResult result =
      run_headedit(kConfirmedTotalEdit + kToLoad + "<End>", block_with_old_header());
  EXPECT_EQ(header_of(result.block), Header{});
  EXPECT_EQ(result.block[kReturnFlag], "NO");
  EXPECT_EQ(result.block[kPermitFlag], "NO");
  EXPECT_EQ(result.logged_starting("cmd ").back(), kMainScreen);
  // Three characters are read because NO is written where YES stood; a leftover would show as
  // "NOS".
  EXPECT_EQ(result.text(23, 37, 3), "NO ");
  EXPECT_EQ(result.text(23, 55, 3), "NO ");
}

TEST(AfterEditing, EscAtTheSavePromptGoesToTheMainScreenAndSavesNothing) {
  Disk disk;
  const qs_test::RunResult result = disk.run(kConfirmedTotalEdit + kToSave + "<Esc>", block_with());
  EXPECT_EQ(result.logged_starting("cmd ").back(), kMainScreen);
  EXPECT_EQ(result.block[kReturnSlot], "NEW");
  EXPECT_EQ(result.block[kReturnFlag], "YES");
}

// Esc leaves the editing without an answer, and Ins at the prompt picks it up at the question box
// instead of going to the main screen.
TEST(AfterEditing, InsAtTheSavePromptAsksTheQuestion) {
  const qs_test::RunResult result =
      run_headedit(kEditReturn + "<Esc>" + kToSave + "<Ins>", block_with_old_header());
  EXPECT_EQ(result.logged_starting("cmd ").back(), kQuestionBox);
}

TEST(AfterEditing, HomeAtTheLoadPromptEmptiesTheCurrentLineAndTypingGoesOnAfterIt) {
  // Esc on return line 3: the current line stays 3 through the load screen.
  const qs_test::RunResult result =
      run_headedit(kEditReturn + "<Enter><Enter><Esc>" + kToLoad + "<Home>" + "FOUR<Enter>",
                   block_with_old_header());
  EXPECT_EQ(header_of(result.block),
            (Header{"RET1", "RET2", "", "FOUR", "RET5", "RET6", "PMT1", "PMT2", "PMT3", "PMT4"}));
  EXPECT_TRUE(result.logged("text 12 6 F0 " + std::string(26, '.')));
  // Typing goes on on the display as it stands: the load screen.
  EXPECT_EQ(result.logged_starting("cmd ").back(), "cmd ~X:S=LOADP,(3,72),(17,80),(3,72)/");
  EXPECT_EQ(result.cursor_row, 14);
  EXPECT_EQ(result.cursor_column, 6);
}

// Del clears the section being edited, so the four permit lines go and the six return lines stay.
// The permit flag falls to NO, and typing NEW STAMP without confirming it does not set it again;
// the return flag is not touched.
TEST(AfterEditing, DelAtTheSavePromptClearsThePermitStampAndStartsItAgain) {
  const qs_test::RunResult result = run_headedit(
      kEditPermit + "<Esc>" + kToSave + "<Del>" + "NEW STAMP<Enter>", block_with_old_header());
  EXPECT_EQ(header_of(result.block),
            (Header{"RET1", "RET2", "RET3", "RET4", "RET5", "RET6", "NEW STAMP", "", "", ""}));
  EXPECT_EQ(result.block[kPermitFlag], "NO");
  EXPECT_EQ(result.block[kReturnFlag], "YES");
  EXPECT_EQ(result.logged_starting("cmd ").back(), kEditingScreen);
}

TEST(AfterEditing, AltHAtTheLoadPromptDuringEditingShowsTheHelpAndTypesTheLineAgain) {
  const qs_test::RunResult result =
      run_headedit(kEditTotal + "<Enter><Esc>" + kToLoad + "<Alt-H>x<Esc>" + "TWO<Enter>",
                   block_with_old_header());
  EXPECT_TRUE(result.logged("cmd ~X:S=HELP1/"));
  EXPECT_TRUE(result.logged("text 11 6 F0 RET2"));
  EXPECT_EQ(result.block[kReturnSlot + 1], "TWO");
  EXPECT_TRUE(result.logged_starting("text 8 15").empty());
}

// ---- the whole run ----

TEST(HandBack, TypedSavedLoadedAndConfirmedHeaderTravelsInTheBlockWithSlot48Untouched) {
  Disk disk;
  machine::CommonBlock block = block_with({}, "MAIL");
  // The block names MAIL as the data directory, so the folder is made before the run that saves
  // into it.
  std::filesystem::create_directory(disk.folder().path() / "MAIL");
  block[kJobSelector] = "5";
  block[45] = "S";
  const qs_test::RunResult result =
      disk.run(kEditTotal + "ACME<Enter>" + repeat("<Enter>", 5) + "PAID<Enter>" +
                   repeat("<Enter>", 3) + "Y" + kToSave + "ACME<Enter>" + kEditTotal + "<End>" +
                   kToLoad + "ACME<Enter>" + kEditTotal + "<Ins>Y" + kLeave,
               block);
  // The second line has ten fields for the ten header lines: six commas put PAID in the seventh
  // field, and three empty fields follow it.
  EXPECT_EQ(disk.folder().read("MAIL/ACME.RPL"), " 1 \r\nACME,,,,,,PAID,,,\r\n");
  machine::CommonBlock expected = block;
  expected[kReturnSlot] = "ACME";
  expected[kPermitSlot] = "PAID";
  expected[kReturnFlag] = "YES";
  expected[kPermitFlag] = "YES";
  expected[kThirdFlag] = "NO";
  EXPECT_EQ(result.block, expected);
  EXPECT_EQ(result.block[kJobSelector], "5");
  EXPECT_EQ(result.log.back(), "chain MAILER");
}

}  // namespace
}  // namespace headedit_test
