// The failure matrix: real file and disk failures (missing and short files, bad names, folders
// in the place of files, write-protected and full disks) through the loads and saves of the three
// programs, as a user meets them. Each case checks the words shown, the place the program goes on
// at, that no file is left open there, that the earlier file keeps every byte and that the
// common block is as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "machine/block.h"
#include "machine/event_log.h"
#include "tests/support/harness.h"

namespace {

// One load or save of a program, and what it shows and where it goes on.
struct Operation {
  const char* program;
  std::string keys;         // from the program's start to the file-name prompt
  const char* extension;    // of its data files
  const char* placeholder;  // the drive check's file
  const char* file_screen;
  const char* main_screen;
  const char* prompt_screen;  // the last screen command while the file name is asked
};

const Operation kHeadeditLoad{"HEADEDIT",
                              "<Down><Enter>",
                              ".RPL",
                              "INTAL.RPL",
                              "cmd ~X:S=LOADP/",
                              "cmd ~X:S=HEADER/",
                              "cmd ~X:S=LOADP,(3,72),(17,80),(3,72)/"};
const Operation kHeadeditSave{"HEADEDIT",
                              "<Down><Down><Enter>",
                              ".RPL",
                              "INTAL.RPL",
                              "cmd ~X:S=SAVEP/",
                              "cmd ~X:S=HEADER/",
                              "cmd ~X:S=SAVEP,(3,72),(17,80),(3,72)/"};
const Operation kNoteeditLoad{"NOTEEDIT",
                              "<Down><Enter>",
                              ".MSS",
                              "INTAL.MSS",
                              "cmd ~X:S=LOAD/",
                              "cmd ~X:S=POSTMENU/",
                              "cmd ~X:S=LOAD,(3,70),(17,80),(3,70)/"};
const Operation kNoteeditSave{"NOTEEDIT",
                              "<Down><Down><Enter>",
                              ".MSS",
                              "INTAL.MSS",
                              "cmd ~X:S=SAVE/",
                              "cmd ~X:S=POSTMENU/",
                              "cmd ~X:S=SAVE,(3,70),(17,80),(3,70)/"};
const Operation kMailrunLoad{
    "MAILRUN", "", "", "INTAL", "cmd ~X:S=LOADPCM/", "", "cmd ~X:S=LOADPCM,(3,72),(18,80),(3,72)/"};

// Where the handler goes on.
enum class Then {
  kRoutineAgain,       // the load or save from its first step: its prompt again
  kMainAfterTwo,       // a pause of 2 s, then the main screen
  kGeneralReport,      // the general report, a pause of 4 s, then the main screen
  kAnyKeyThenListing,  // MAILRUN: the any-key notice, then the listing and the prompt
};

struct MatrixCase {
  const char* name;
  const Operation* operation;
  std::string typed;  // the file name typed
  // How the failure is made real: the data file's content (absent: no file; "/": a folder),
  // and the drive's fault.
  const char* content;
  int drive_fault;
  std::string shown;  // the message at row 18, column 20, or the general report's line
  bool disk_prompt;
  Then then;
};

constexpr const char* kAbsent = nullptr;
constexpr const char* kFolder = "/";
const char* const kEarlier = " 1 \r\nTHE EARLIER FILE,KEPT BYTE FOR BYTE\r\n";

// The error tone's 50 ticks of the PC timer, in seconds as the event log writes them.
const std::string kWhileTheToneSounds = "pause 2.74725";

std::string general_report(int code) {
  return "ERROR  " + std::to_string(code) + " IN LINE";
}

const std::vector<MatrixCase> kCases = {
    {"HeadeditLoadMissingFile", &kHeadeditLoad, "NOSUCH", kAbsent, 0,
     "C:NOSUCH FILE NOT FOUND ON DISK", false, Then::kMainAfterTwo},
    {"HeadeditLoadEmptyFile", &kHeadeditLoad, "EMPTY", "", 0,
     " INPUT PAST END - FILE FORMATION ERROR", false, Then::kRoutineAgain},
    {"HeadeditLoadShortFile", &kHeadeditLoad, "SHORT", " 1 \r\nNEW1,NEW2,NEW3\r\n", 0,
     " INPUT PAST END - FILE FORMATION ERROR", false, Then::kRoutineAgain},
    {"HeadeditLoadBadName", &kHeadeditLoad, "A*B", kAbsent, 0, " BAD FILE NAME", false,
     Then::kRoutineAgain},
    {"HeadeditLoadFolder", &kHeadeditLoad, "OFFICE", kFolder, 0, " PATH / FILE ACCESS ERROR ",
     false, Then::kRoutineAgain},
    {"HeadeditSaveWriteProtected", &kHeadeditSave, "OFFICE", kEarlier, 70, " DISK WRITE PROTECTED",
     true, Then::kRoutineAgain},
    {"HeadeditSaveDiskFull", &kHeadeditSave, "OFFICE", kEarlier, 61, general_report(61), false,
     Then::kGeneralReport},
    {"HeadeditSaveBadName", &kHeadeditSave, "A*B", kAbsent, 0, " BAD FILE NAME", false,
     Then::kRoutineAgain},
    {"HeadeditSaveFolder", &kHeadeditSave, "OFFICE", kFolder, 0, " PATH / FILE ACCESS ERROR ",
     false, Then::kRoutineAgain},
    {"NoteeditLoadMissingFile", &kNoteeditLoad, "NOSUCH", kAbsent, 0,
     "C:NOSUCH FILE NOT FOUND ON DISK", false, Then::kMainAfterTwo},
    {"NoteeditLoadEmptyFile", &kNoteeditLoad, "EMPTY", "", 0,
     " INPUT PAST END - FILE FORMATION ERROR", false, Then::kRoutineAgain},
    {"NoteeditLoadShortFile", &kNoteeditLoad, "SHORT", " 1 \r\nNEW1\r\nNEW2\r\n", 0,
     " INPUT PAST END - FILE FORMATION ERROR", false, Then::kRoutineAgain},
    {"NoteeditLoadBadName", &kNoteeditLoad, "A*B", kAbsent, 0, " BAD FILE NAME", false,
     Then::kRoutineAgain},
    {"NoteeditLoadFolder", &kNoteeditLoad, "FAIR", kFolder, 0, " PATH / FILE ACCESS ERROR ", false,
     Then::kRoutineAgain},
    {"NoteeditSaveWriteProtected", &kNoteeditSave, "FAIR", kEarlier, 70, " DISK WRITE PROTECTED",
     true, Then::kRoutineAgain},
    {"NoteeditSaveDiskFull", &kNoteeditSave, "FAIR", kEarlier, 61, general_report(61), false,
     Then::kGeneralReport},
    {"NoteeditSaveBadName", &kNoteeditSave, "A*B", kAbsent, 0, " BAD FILE NAME", false,
     Then::kRoutineAgain},
    {"NoteeditSaveFolder", &kNoteeditSave, "FAIR", kFolder, 0, " PATH / FILE ACCESS ERROR ", false,
     Then::kRoutineAgain},
    {"MailrunLoadMissingFile", &kMailrunLoad, "MEMBERS", kAbsent, 0,
     "C:MEMBERS FILE NOT FOUND ON DISK", false, Then::kAnyKeyThenListing},
    {"MailrunLoadEmptyFile", &kMailrunLoad, "MEMBERS", "", 0,
     " INPUT PAST END - FILE FORMATION ERROR", false, Then::kAnyKeyThenListing},
    {"MailrunLoadBadName", &kMailrunLoad, "A*B", kAbsent, 0, " BAD FILE NAME", false,
     Then::kAnyKeyThenListing},
    {"MailrunLoadFolder", &kMailrunLoad, "MEMBERS", kFolder, 0, " PATH / FILE ACCESS ERROR ", false,
     Then::kAnyKeyThenListing},
};

// A block as MAILER hands it on, every slot the programs read or write set to a text of its own,
// so that any change shows. Job "4" takes MAILRUN straight to the list load.
machine::CommonBlock full_block() {
  machine::CommonBlock block;
  for (int slot = 3; slot <= machine::kSlots; ++slot) block[slot] = "SLOT " + std::to_string(slot);
  block[1] = "C";
  block[2] = "";
  for (int flag : {13, 14, 16, 17}) block[flag] = "YES";
  block[48] = "4";
  return block;
}

void PrintTo(const MatrixCase& c, std::ostream* out) {
  *out << c.name;
}

class FailureMatrix : public testing::TestWithParam<MatrixCase> {};

TEST_P(FailureMatrix, ReportsGoesOnAtItsPlaceAndLosesNothing) {
  const MatrixCase& c = GetParam();
  const Operation& op = *c.operation;
  const qs_test::Disk disk(op.program);
  const std::string file = c.typed + op.extension;
  disk.folder().write(op.placeholder, "");
  if (c.content == kFolder) {
    std::filesystem::create_directory(disk.folder().path() / file);
  } else if (c.content != kAbsent) {
    disk.folder().write(file, c.content);
  }
  std::vector<std::pair<char, int>> faults;
  if (c.drive_fault != 0) faults.emplace_back('C', c.drive_fault);
  std::string keys = op.keys + c.typed + "<Enter>";
  // Keys the disk prompt ignores, then the space bar; any key for MAILRUN's notice.
  if (c.disk_prompt) keys += "<Enter>x<Space>";
  if (c.then == Then::kAnyKeyThenListing) keys += "x";
  const machine::CommonBlock block = full_block();

  const qs_test::RunResult result = disk.run(keys, block, faults);
  ASSERT_EQ(result.end, machine::RunEnd::kKeysExhausted) << result.dump;

  // The error tone, then the words of the failure.
  const std::vector<std::string> after_tone = [&] {
    std::size_t from = 0;
    for (std::size_t i = 0; i < result.log.size(); ++i)
      if (result.log[i] == "tone 37 50") from = i;
    return std::vector<std::string>(result.log.begin() + static_cast<std::ptrdiff_t>(from),
                                    result.log.end());
  }();
  ASSERT_EQ(result.count_logged("tone 37 50"), 1);
  const auto shows = [&](const std::string& prefix) {
    for (const auto& line : after_tone)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  };
  if (c.then == Then::kGeneralReport) {
    EXPECT_TRUE(shows("text ")) << c.shown;
    bool report = false;
    for (const auto& line : after_tone)
      report = report || line.find(machine::escape_bytes(c.shown)) != std::string::npos;
    EXPECT_TRUE(report) << c.shown;
    EXPECT_TRUE(shows("text 10 15 E0  RETURNING TO START OF PROGRAM"));
  } else {
    EXPECT_EQ(after_tone[1], "cls");
    EXPECT_EQ(after_tone[2], op.file_screen);
    EXPECT_EQ(after_tone[3], "text 18 20 E0 " + machine::escape_bytes(c.shown));
  }
  EXPECT_EQ(shows("text 12 20 E0 ENTER SPACE BAR WHEN READY"), c.disk_prompt);

  // Where the program goes on.
  const std::vector<std::string> commands = result.logged_starting("cmd ");
  switch (c.then) {
    case Then::kRoutineAgain:
      // The report stays on the screen while the error tone sounds, no longer.
      EXPECT_EQ(commands.back(), op.prompt_screen);
      EXPECT_EQ(result.logged_starting("pause "), std::vector<std::string>{kWhileTheToneSounds});
      break;
    case Then::kAnyKeyThenListing:
      EXPECT_EQ(commands.back(), op.prompt_screen);
      EXPECT_TRUE(result.logged_starting("pause ").empty());
      break;
    case Then::kMainAfterTwo:
      EXPECT_EQ(commands.back(), op.main_screen);
      EXPECT_EQ(result.logged_starting("pause "), std::vector<std::string>{"pause 2"});
      break;
    case Then::kGeneralReport:
      EXPECT_EQ(commands.back(), op.main_screen);
      EXPECT_EQ(result.logged_starting("pause "), std::vector<std::string>{"pause 4"});
      break;
  }
  if (c.then == Then::kAnyKeyThenListing) {
    EXPECT_TRUE(result.logged("text 17 1 0F " + std::string(18, ' ') +
                              "****** STRIKE ANY KEY TO CONTINUE ******" + std::string(14, ' ')));
  }
  // Nothing is held open where the program waits again: an abandoned save is not kept open.
  EXPECT_EQ(result.open_files_at_last_wait, 0);

  // Nothing is lost: the earlier file keeps its bytes, no part of a new one is left beside it,
  // and the block is as it was.
  if (c.content != kAbsent && c.content != kFolder) {
    EXPECT_EQ(disk.folder().read(file), c.content);
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(disk.folder().path()))
    ++entries;
  EXPECT_EQ(entries, c.content == kAbsent ? 1 : 2);
  EXPECT_EQ(result.block, block);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, FailureMatrix, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// A save killed part-way (SIGKILL, a power cut) can leave only its unfinished copy, kept under a
// name no DOS name can have: the listing does not show it, and a load reads the earlier file whole.
TEST(KilledSave, LeavesTheEarlierFileWholeAndItsPartUnseen) {
  const qs_test::Disk disk("NOTEEDIT");
  disk.folder().write("INTAL.MSS", "");
  std::string whole = " 1 \r\n";
  for (int n = 1; n <= 13; ++n) whole += "LINE " + std::to_string(n) + "\r\n";
  disk.folder().write("FAIR.MSS", whole);
  disk.folder().write(".FAIR.MSS.4242-1", " 1 \r\nHALF A NEW MES");
  const qs_test::RunResult listing = disk.run(kNoteeditLoad.keys, full_block());
  std::string listed;
  for (int row = 3; row <= 17; ++row) listed += listing.row(row);
  EXPECT_NE(listed.find("FAIR"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("4242"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("FAIR"), listed.rfind("FAIR")) << listed;

  const qs_test::RunResult result = disk.run(kNoteeditLoad.keys + "FAIR<Enter>", full_block());
  EXPECT_EQ(result.block[18], "LINE 1");
  EXPECT_EQ(result.block[30], "LINE 13");
}

}  // namespace
