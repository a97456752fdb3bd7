// The file chooser in its five instances, run from a small program of the tests' own as the
// load and save routines run it: the screens, the drive check, the listing, the answers.
#include "frame/chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/rules.h"
#include "tests/frame/frame_program.h"

namespace {

using frame::Chooser;
using frame::ChooserOutcome;
using frame::ChooserStart;
using frame::Handler;
using frame::ProgramKind;
using frame_test::colour;
using frame_test::FrameProgram;
using frame_test::Place;
using Kind = ChooserOutcome::Kind;

struct Instance {
  const char* name;
  Chooser chooser;
  ProgramKind program;
  Handler side;  // the handler in force after the drive check
  std::string screen;
  int bar_blanks;
  std::string path_label;
  machine::Colour path_colour;
  int window_bottom;  // 0: no window
  std::string panel_redraw;
  std::string prompt;
  bool prompt_before_drive_check;
  std::string placeholder;
  std::string extension;
  int progress_column;
  std::string progress;  // for the answer MAIL
  std::string notice;
  machine::Colour notice_colour;
};

void PrintTo(const Instance& instance, std::ostream* out) {
  *out << instance.name;
}

const std::string kLoadPrompt = "ENTER THE NAME OF THE FILE TO BE LOADED....";

const std::vector<Instance> kInstances = {
    {"MailrunLoad", Chooser::kMailrunLoad, ProgramKind::kMailrun, Handler::kDriveCheck,
     "~X:S=LOADPCM/", 11, "", colour(15, 0), 18, "~X:S=LOADPCM,(3,72),(18,80),(3,72)/", kLoadPrompt,
     false, "INTAL", "", 14, " ENTERIES BEING LOADED FROM  MAIL", "", colour(7, 0)},
    {"HeadeditLoad", Chooser::kHeadeditLoad, ProgramKind::kHeadedit, Handler::kLoadSide,
     "~X:S=LOADP/", 11, "DATA PATH:", colour(14, 0), 17, "~X:S=LOADP,(3,72),(17,80),(3,72)/",
     kLoadPrompt, false, "INTAL.RPL", ".RPL", 10, "ENTERIES BEING LOADED FROM  MAIL.PMT",
     "DISK OR DRIVE NOT READY", colour(0, 15)},
    {"HeadeditSave", Chooser::kHeadeditSave, ProgramKind::kHeadedit, Handler::kSaveSide,
     "~X:S=SAVEP/", 0, "DATA PATH: ", colour(14, 0), 17, "~X:S=SAVEP,(3,72),(17,80),(3,72)/",
     "NAME OF FILE TO BE SAVED ?", true, "INTAL.RPL", ".RPL", 10,
     "FILE BEING SAVED TO DISK FILE MAIL.PMT", "DISK OR DRIVE NOT READY", colour(14, 0)},
    {"NoteeditLoad", Chooser::kNoteeditLoad, ProgramKind::kNoteedit, Handler::kLoadSide,
     "~X:S=LOAD/", 11, "", colour(14, 0), 17, "~X:S=LOAD,(3,70),(17,80),(3,70)/", kLoadPrompt,
     false, "INTAL.MSS", ".MSS", 10, "ENTERIES BEING LOADED FROM  MAIL.MSG",
     "DISK OR DRIVE NOT READY....", colour(10, 0)},
    {"NoteeditSave", Chooser::kNoteeditSave, ProgramKind::kNoteedit, Handler::kSaveSide,
     "~X:S=SAVE/", 12, "DATA PATH: ", colour(14, 0), 17, "~X:S=SAVE,(3,70),(17,80),(3,70)/",
     "ENTER NAME OF FILE TO BE SAVED", true, "INTAL.MSS", ".MSS", 10,
     "FILE BEING SAVED TO DISK FILE MAIL.MSG", "DISK OR DRIVE NOT READY....", colour(10, 0)},
};

struct Setup {
  std::string directory = "";  // the data directory slot
  std::vector<std::pair<char, int>> faults = {};
  ChooserStart start = ChooserStart::kFirstStep;
  Handler before = Handler::kNone;  // the handler in force when the chooser is started
};

// One run of the chooser from the test program's first place, with a file left open by an
// earlier failure (when the drive can be read); the outcome, the handler in force and the files
// open when it returned are kept.
struct ChooserRun {
  FrameProgram program;
  std::optional<ChooserOutcome> outcome;
  Handler active_after = Handler::kNone;
  int open_files_after = -1;
  qs_test::RunResult result;

  ChooserRun(const Instance& instance, const std::string& keys, const qs_test::TempDir& drive,
             const Setup& setup = {})
      : program(instance.program) {
    const bool readable = setup.faults.empty();
    if (readable)
      drive.write(setup.directory.empty() ? "OPEN.DAT" : setup.directory + "/OPEN.DAT", "");
    program.at(Place::kStart, [&](machine::Machine& machine, frame::Recovery& recovery) {
      recovery.activate(setup.before);
      if (readable) {
        program.held = machine.dos().open(frame::data_file(machine.block(), "OPEN.DAT"),
                                          machine::OpenMode::kInput);
      }
      outcome = frame::choose_file(machine, recovery, instance.chooser, setup.start);
      active_after = recovery.active();
      open_files_after = machine.dos().open_file_count();
      return Place::kDone;
    });
    qs_test::RunRequest request = frame_test::with_keys(keys);
    request.block[2] = setup.directory;
    request.drives = {{'C', drive.path()}};
    request.drive_faults = setup.faults;
    result = program.run(request);
  }
};

class ChooserInstance : public testing::TestWithParam<Instance> {};

// An empty data directory, the answer MAIL: every screen text in its place and colour, the
// placeholder alone listed, and the data file in the data path.
TEST_P(ChooserInstance, ScreensAndTextsForAnAnswer) {
  const Instance& instance = GetParam();
  qs_test::TempDir drive;
  std::filesystem::create_directory(drive.path() / "DATA");
  const ChooserRun run(instance, "MAIL<Enter>", drive, {"DATA"});
  const qs_test::RunResult& result = run.result;
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->kind, Kind::kName);
  EXPECT_EQ(run.outcome->name, "MAIL");
  EXPECT_EQ(run.outcome->file.text(), "C:\\DATA\\MAIL" + instance.extension);

  // The drive check made the placeholder, empty, in the data path.
  EXPECT_TRUE(drive.exists("DATA/" + instance.placeholder));
  EXPECT_EQ(drive.read("DATA/" + instance.placeholder), "");

  std::vector<std::string> commands = {instance.screen};
  if (!instance.panel_redraw.empty()) commands.push_back(instance.panel_redraw);
  EXPECT_EQ(frame_test::commands_sent(result), commands);

  if (instance.bar_blanks > 0) {
    EXPECT_TRUE(result.logged("text 22 56 0F " + std::string(instance.bar_blanks, ' ')));
  } else {
    EXPECT_TRUE(result.logged_starting("text 22 56 ").empty());
  }
  const std::string path = instance.path_label + "C:\\DATA\\";
  EXPECT_EQ(result.text(2, 5, static_cast<int>(path.size())), path);
  EXPECT_EQ(result.colour(2, 5), instance.path_colour);
  EXPECT_EQ(result.text(21, 10, static_cast<int>(instance.prompt.size())), instance.prompt);
  EXPECT_EQ(result.colour(21, 10), colour(0, 15));
  const std::string prompt_line = "text 21 10 0F " + instance.prompt;
  const std::string path_line =
      "text 2 5 " + frame_test::cell_code(instance.path_colour) + " " + machine::escape_bytes(path);
  EXPECT_TRUE(frame_test::logged_in_order(result, instance.prompt_before_drive_check
                                                      ? std::vector{prompt_line, path_line}
                                                      : std::vector{path_line, prompt_line}));

  // The placeholder alone, at row 3, column 5, in yellow on black.
  EXPECT_EQ(result.text(3, 5, 14),
            instance.placeholder + std::string(14 - instance.placeholder.size(), ' '));
  EXPECT_EQ(result.colour(3, 5), colour(14, 0));
  EXPECT_EQ(result.text(4, 5, 13), std::string(13, ' '));

  EXPECT_EQ(result.text(18, 30, 16), " PLEASE STAND BY");
  EXPECT_EQ(result.colour(18, 30), colour(14, 0));
  EXPECT_EQ(result.text(22, instance.progress_column, static_cast<int>(instance.progress.size())),
            instance.progress);
  EXPECT_EQ(result.colour(22, instance.progress_column), colour(0, 15));
  // The answer as typed, in the field.
  EXPECT_EQ(result.text(21, 58, 8), "MAIL....");
}

// After the drive check the editors' own handler is in force again and every file left open is
// closed; MAILRUN keeps the drive-check handler through the prompt.
TEST_P(ChooserInstance, HandlerAndOpenFilesAfterTheDriveCheck) {
  const Instance& instance = GetParam();
  qs_test::TempDir drive;
  const ChooserRun run(instance, "MAIL<Enter>", drive);
  EXPECT_EQ(run.active_after, instance.side);
  EXPECT_EQ(run.open_files_after, instance.program == ProgramKind::kMailrun ? 1 : 0);
}

TEST_P(ChooserInstance, EmptyDirectorySlotUsesTheDrivesRoot) {
  const Instance& instance = GetParam();
  qs_test::TempDir drive;
  const ChooserRun run(instance, "MAIL<Enter>", drive);
  const std::string path = instance.path_label + "C:\\";
  EXPECT_EQ(run.result.text(2, 5, static_cast<int>(path.size()) + 1), path + " ");
  EXPECT_TRUE(drive.exists(instance.placeholder));
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->file.text(), "C:\\MAIL" + instance.extension);
}

// An empty answer sounds the tone, clears the screen and runs the instance again from its first
// step; End is an empty answer where it is no command key.
TEST_P(ChooserInstance, EmptyAnswerStartsAgain) {
  const Instance& instance = GetParam();
  qs_test::TempDir drive;
  const bool end_is_command = instance.program != ProgramKind::kMailrun;
  const ChooserRun run(instance,
                       end_is_command ? "<Enter>  <Enter>Q<Enter>" : "<Enter><End>Q<Enter>", drive);
  const qs_test::RunResult& result = run.result;
  EXPECT_EQ(result.count_logged("tone 37 20"), 2);
  EXPECT_EQ(result.count_logged("cmd " + instance.screen), 3);
  EXPECT_TRUE(frame_test::logged_in_order(result, {"tone 37 20", "cls", "cls"}));
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->kind, Kind::kQuit);
}

TEST_P(ChooserInstance, QuitAnswersAndTheNameQQ) {
  const Instance& instance = GetParam();
  qs_test::TempDir drive;
  for (const char* quit : {"Q", "q"}) {
    const ChooserRun run(instance, std::string(quit) + "<Enter>", drive);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(run.outcome->kind, Kind::kQuit) << quit;
    EXPECT_TRUE(run.result.logged_starting("text 18 30 ").empty());
  }
  const ChooserRun run(instance, "QQ<Enter>", drive);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->kind, Kind::kName);
  EXPECT_EQ(run.outcome->name, "QQ");
}

// A data file named like the placeholder keeps its contents through the drive check and can be
// chosen.
TEST_P(ChooserInstance, DataFileNamedLikeThePlaceholderKeepsItsContents) {
  const Instance& instance = GetParam();
  qs_test::TempDir drive;
  drive.write(instance.placeholder, " 1 \r\nKEPT\r\n");
  const ChooserRun run(instance, "<Enter>INTAL<Enter>", drive);
  EXPECT_EQ(drive.read(instance.placeholder), " 1 \r\nKEPT\r\n");
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->file.text(), "C:\\" + instance.placeholder);
}

// The drive check fails: HEADEDIT and NOTEEDIT show their notice for 3 seconds and go on at the
// main screen; MAILRUN goes to its load retry prompt at once. Nothing is listed or asked.
TEST_P(ChooserInstance, FailedDriveCheck) {
  const Instance& instance = GetParam();
  for (const int fault : {71, 72, 70}) {
    qs_test::TempDir drive;
    const ChooserRun run(instance, "MAIL<Enter>", drive, {"", {{'C', fault}}});
    const qs_test::RunResult& result = run.result;
    EXPECT_FALSE(run.outcome.has_value());
    EXPECT_FALSE(drive.exists(instance.placeholder));
    EXPECT_TRUE(result.logged_starting("text 2 5 ").empty());
    EXPECT_TRUE(result.logged_starting("tone ").empty());
    if (instance.notice.empty()) {
      EXPECT_TRUE(result.logged_starting("pause ").empty());
      EXPECT_EQ(run.program.visited_names(), (std::vector<std::string>{"start", "load retry"}));
    } else {
      EXPECT_EQ(result.text(17, 10, static_cast<int>(instance.notice.size())), instance.notice);
      EXPECT_EQ(result.colour(17, 10), instance.notice_colour);
      EXPECT_TRUE(frame_test::logged_in_order(
          result,
          {"text 17 10 " + frame_test::cell_code(instance.notice_colour) + " " + instance.notice,
           "pause 3"}));
      EXPECT_EQ(run.program.visited_names(), (std::vector<std::string>{"start", "main screen"}));
    }
  }
}

// A write-protected disk still passes the drive check when the placeholder is there.
TEST_P(ChooserInstance, WriteProtectedDiskWithPlaceholderPasses) {
  const Instance& instance = GetParam();
  qs_test::TempDir drive;
  drive.write(instance.placeholder, "");
  const ChooserRun run(instance, "MAIL<Enter>", drive, {"", {{'C', 70}}});
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->kind, Kind::kName);
}

INSTANTIATE_TEST_SUITE_P(FiveInstances, ChooserInstance, testing::ValuesIn(kInstances),
                         [](const auto& test) { return std::string(test.param.name); });

const Instance& instance_of(Chooser chooser) {
  return kInstances[static_cast<std::size_t>(chooser)];
}

// Names sorted in five columns of 13 from row 3, column 5, left of the panel; only the files of
// the instance's pattern.
TEST(ChooserListing, NamesInColumnsLeftOfThePanel) {
  qs_test::TempDir drive;
  for (const char* name :
       {"F.MSS", "B.MSS", "LONGNAME.MSS", "A.MSS", "D.MSS", "C.MSS", "A.RPL", "LIST", "NOTE.TXT"}) {
    drive.write(name, "");
  }
  const ChooserRun run(instance_of(Chooser::kNoteeditLoad), "MAIL<Enter>", drive);
  const qs_test::RunResult& result = run.result;
  EXPECT_EQ(result.text(3, 1, 69),
            "    A.MSS        B.MSS        C.MSS        D.MSS        F.MSS        ");
  EXPECT_EQ(result.text(4, 1, 69),
            "    INTAL.MSS    LONGNAME.MSS                                        ");
  EXPECT_EQ(result.text(5, 5, 13), std::string(13, ' '));
}

TEST(ChooserListing, MailrunListsNamesWithoutExtension) {
  qs_test::TempDir drive;
  for (const char* name : {"CLIENTS", "A.RPL", "ZED", "NOTE.TXT"}) drive.write(name, "");
  const ChooserRun run(instance_of(Chooser::kMailrunLoad), "MAIL<Enter>", drive);
  EXPECT_EQ(run.result.text(3, 1, 44), "    CLIENTS      INTAL        ZED           ");
}

// More names than the window holds: the listing scrolls inside the window, the rows around it
// keep what they show, and the panel is redrawn after it.
TEST(ChooserListing, LongListingScrollsInsideTheWindow) {
  qs_test::TempDir drive;
  // With the placeholder, 80 names: 16 rows of five in a window of 15 rows (3 to 17).
  for (int i = 0; i < 79; ++i) {
    drive.write("N" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".RPL", "");
  }
  const auto name_at = [](int index) {
    return index == 79 ? std::string("INTAL.RPL")
                       : "N" + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".RPL";
  };
  const ChooserRun run(instance_of(Chooser::kHeadeditLoad), "MAIL<Enter>", drive);
  const qs_test::RunResult& result = run.result;
  // Sorted: INTAL.RPL first, then N00.RPL to N78.RPL; the one row that does not fit scrolled
  // off the top.
  const auto sorted_name = [&](int index) { return index == 0 ? name_at(79) : name_at(index - 1); };
  for (int row = 3; row <= 17; ++row) {
    const int first = (row - 3 + 1) * 5;
    for (int column = 0; column < 5; ++column) {
      EXPECT_EQ(result.text(row, 5 + 13 * column, 7), sorted_name(first + column).substr(0, 7))
          << "row " << row << " column " << column;
    }
  }
  // The last row went onto the window's bottom row and stays there: no line end follows it.
  EXPECT_TRUE(result.logged("text 17 57 E0 N78.RPL"));
  EXPECT_EQ(result.text(17, 57, 15), "N78.RPL        ");
  // Above and below the window nothing moved.
  EXPECT_EQ(result.text(2, 5, 13), "DATA PATH:C:\\");
  for (int row : {1, 18, 19, 20}) {
    EXPECT_EQ(result.row(row).find(".RPL"), std::string::npos) << "row " << row;
  }
  // The panel redraw follows the last name.
  const std::vector<std::string> commands = frame_test::commands_sent(result);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1], "~X:S=LOADP,(3,72),(17,80),(3,72)/");
  const auto last_name = std::find(result.log.begin(), result.log.end(), "text 17 57 E0 N78.RPL");
  const auto redraw = std::find_if(
      result.log.begin(), result.log.end(),
      [](const std::string& line) { return line.ends_with(" ~X:S=LOADP,(3,72),(17,80),(3,72)/"); });
  EXPECT_LT(last_name, redraw);
}

// A command key at the prompt ends the instance; in MAILRUN Esc is refused.
TEST(ChooserPrompt, CommandKeyEndsTheInstance) {
  qs_test::TempDir drive;
  const ChooserRun headedit(instance_of(Chooser::kHeadeditSave), "AB<Esc>", drive);
  ASSERT_TRUE(headedit.outcome.has_value());
  EXPECT_EQ(headedit.outcome->kind, Kind::kCommandKey);
  EXPECT_EQ(headedit.outcome->key, machine::keys::kEsc);
  EXPECT_TRUE(headedit.result.logged_starting("text 18 30 ").empty());

  const ChooserRun noteedit(instance_of(Chooser::kNoteeditLoad), "<Alt-H>", drive);
  ASSERT_TRUE(noteedit.outcome.has_value());
  EXPECT_EQ(noteedit.outcome->kind, Kind::kCommandKey);
  EXPECT_EQ(noteedit.outcome->key, machine::keys::kAltH);

  const ChooserRun mailrun(instance_of(Chooser::kMailrunLoad), "<Esc>A<Enter>", drive);
  ASSERT_TRUE(mailrun.outcome.has_value());
  EXPECT_EQ(mailrun.outcome->name, "A");
  EXPECT_EQ(mailrun.result.count_logged("tone 37 10"), 1);
}

// The name is used as typed, case kept; error recovery names it as typed in its messages.
TEST(ChooserPrompt, TheNameAsTypedReachesErrorRecovery) {
  qs_test::TempDir drive;
  FrameProgram program(ProgramKind::kHeadedit);
  program.at(Place::kStart, [](machine::Machine& machine, frame::Recovery& recovery) {
    const ChooserOutcome outcome = frame::choose_file(machine, recovery, Chooser::kHeadeditLoad);
    machine.dos().open(outcome.file, machine::OpenMode::kInput);
    return Place::kDone;
  });
  qs_test::RunRequest request = frame_test::with_keys("NoSuch<Enter>");
  request.drives = {{'C', drive.path()}};
  const qs_test::RunResult result = program.run(request);
  EXPECT_TRUE(result.logged("text 22 10 0F ENTERIES BEING LOADED FROM  NoSuch.PMT"));
  EXPECT_EQ(result.text(18, 20, 31), "C:NoSuch FILE NOT FOUND ON DISK");
  EXPECT_EQ(program.visited_names(), (std::vector<std::string>{"start", "main screen"}));
}

// A typed name is a name in the data path and nothing more: separators, drive letters, wildcards
// and a second extension are refused by the machine with " BAD FILE NAME".
TEST(ChooserPrompt, NamesThatReachOutsideTheDataPathAreBadNames) {
  for (const char* typed : {"A\\B", "..\\..\\X", "C:X", "*", "A?", "A.B", "D:\\X"}) {
    qs_test::TempDir drive;
    FrameProgram program(ProgramKind::kNoteedit);
    program.at(Place::kStart, [](machine::Machine& machine, frame::Recovery& recovery) {
      const ChooserOutcome outcome = frame::choose_file(machine, recovery, Chooser::kNoteeditSave);
      machine::DosFile file = machine.dos().open(outcome.file, machine::OpenMode::kOutput);
      file.write_line("WRITTEN");
      file.close();
      return Place::kDone;
    });
    qs_test::RunRequest request = frame_test::with_keys(std::string(typed) + "<Enter>");
    request.drives = {{'C', drive.path()}, {'D', drive.path() / "D"}};
    const qs_test::RunResult result = program.run(request);
    EXPECT_EQ(result.text(18, 20, 14), " BAD FILE NAME") << typed;
    EXPECT_EQ(program.visited_names(), (std::vector<std::string>{"start", "save routine"}))
        << typed;
    // Nothing but the placeholder was written.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive.path())) {
      files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"INTAL.MSS"}) << typed;
  }
}

// MAILRUN's listing again after the any-key notice: from the data path line, without the
// screen command, the bar or the drive check, under the handler that was in force.
TEST(ChooserStartAfterDriveCheck, ListsAndAsksOnly) {
  qs_test::TempDir drive;
  const ChooserRun run(instance_of(Chooser::kMailrunLoad), "MAIL<Enter>", drive,
                       {"", {}, ChooserStart::kAfterDriveCheck, Handler::kMailrun});
  EXPECT_EQ(frame_test::commands_sent(run.result),
            std::vector<std::string>{"~X:S=LOADPCM,(3,72),(18,80),(3,72)/"});
  EXPECT_TRUE(run.result.logged_starting("text 22 56 ").empty());
  EXPECT_FALSE(drive.exists("INTAL"));
  EXPECT_EQ(run.result.text(2, 5, 4), "C:\\ ");
  EXPECT_EQ(run.active_after, Handler::kMailrun);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->name, "MAIL");
}

}  // namespace
