// Error recovery through a small program of the tests' own: real file, disk and printer failures
// go to each handler, which reports them in its words and continues at its place.
#include "frame/recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/rules.h"
#include "tests/frame/frame_program.h"

namespace {

using frame::Handler;
using frame::ProgramKind;
using frame_test::colour;
using frame_test::FrameProgram;
using frame_test::Place;
using machine::OpenMode;

// How a failure is brought about.
enum class Step {
  kClosedFile,        // 52: reading a file after closing it
  kMissingFile,       // 53
  kWrongMode,         // 54: writing to a file opened for reading
  kDeviceIo,          // 57: raised as the devices raise it
  kEmptyFile,         // 62: reading the empty placeholder
  kShortFile,         // 62: a header of four items read for ten
  kBadName,           // 64: a name with a separator
  kWriteProtected,    // 70: writing on a write-protected drive
  kDriveNotReady,     // 71
  kBadDisk,           // 72
  kFolderAsFile,      // 75: a folder of the data name
  kMissingDirectory,  // 76: a data directory that is not there
  kCantContinue,      // 17: raised as the devices raise it
  kCursorOutside,     // 5: the cursor placed on row 26
  kPrint,             // prints two lines (printer faults given by the case)
};

// The source line of the cursor call that fails with code 5.
int cursor_outside_line = 0;

// The failing step of a test program; files it opens stay held open, as program-wide state.
void fail(Step step, machine::Machine& machine, FrameProgram& program) {
  const auto file = [&machine](std::string_view name) {
    return frame::data_file(machine.block(), name);
  };
  machine::Dos& dos = machine.dos();
  switch (step) {
    case Step::kClosedFile:
      program.held = dos.open(file("EXIST"), OpenMode::kInput);
      program.held.close();
      program.held.read_line();
      break;
    case Step::kMissingFile:
      program.held = dos.open(file("MAIL"), OpenMode::kInput);
      break;
    case Step::kWrongMode:
      program.held = dos.open(file("EXIST"), OpenMode::kInput);
      program.held.write("X");
      break;
    case Step::kDeviceIo:
      machine.failures().raise(machine::code::kDeviceIo, std::source_location::current());
      break;
    case Step::kEmptyFile:
      program.held = dos.open(file("INTAL"), OpenMode::kInput);
      program.held.read_item();
      break;
    case Step::kShortFile:
      program.held = dos.open(file("SHORT"), OpenMode::kInput);
      program.held.read_number();
      for (int item = 1; item <= 10; ++item) program.held.read_item();
      break;
    case Step::kBadName:
      program.held = dos.open(file("A\\B"), OpenMode::kInput);
      break;
    case Step::kWriteProtected:
      program.held = dos.open(file("MAIL"), OpenMode::kOutput);
      break;
    case Step::kDriveNotReady:
    case Step::kBadDisk:
      program.held = dos.open(file("EXIST"), OpenMode::kInput);
      break;
    case Step::kFolderAsFile:
      program.held = dos.open(file("FOLDER"), OpenMode::kInput);
      break;
    case Step::kMissingDirectory:
      machine.block()[2] = "NODIR";
      program.held = dos.open(file("EXIST"), OpenMode::kInput);
      break;
    case Step::kCantContinue:
      machine.failures().raise(machine::code::kCantContinue, std::source_location::current());
      break;
    case Step::kCursorOutside: {
      const std::source_location where = std::source_location::current();
      cursor_outside_line = static_cast<int>(where.line());
      machine.console().locate(26, 1, where);
      break;
    }
    case Step::kPrint:
      machine.printer().print_line("LINE ONE");
      machine.printer().print_line("LINE TWO");
      break;
  }
}

struct Failing {
  Step step;
  std::vector<std::pair<char, int>> drive_faults = {};
  std::vector<std::pair<int, int>> printer_faults = {};
};

// Runs a program whose first place makes the handler active, names the file "MAIL" as typed at
// its prompt, keeps a file open and fails. The screen shows the program's own text on row 1 in
// white on blue beforehand.
struct FailureRun {
  FrameProgram program;
  qs_test::RunResult result;

  FailureRun(ProgramKind kind, Handler handler, const Failing& failing, const std::string& keys,
             const std::string& job_selector = "1")
      : program(kind) {
    qs_test::TempDir drive;
    drive.write("EXIST", "1\r\n");
    drive.write("INTAL", "");
    drive.write("SHORT", " 1 \r\nA,B,C,D\r\n");
    std::filesystem::create_directory(drive.path() / "FOLDER");
    program.at(Place::kStart, [&](machine::Machine& machine, frame::Recovery& recovery) {
      machine.console().set_colour(15, 1);
      machine.console().locate(1, 1);
      machine.console().print("PROGRAM TEXT");
      recovery.activate(handler);
      recovery.set_file_name("MAIL");
      program.held =
          machine.dos().open(frame::data_file(machine.block(), "EXIST"), OpenMode::kInput);
      fail(failing.step, machine, program);
      return Place::kDone;
    });
    qs_test::RunRequest request = frame_test::with_keys(keys);
    request.block[48] = job_selector;
    request.drives = {{'C', drive.path()}};
    request.drive_faults = failing.drive_faults;
    request.printer_faults = failing.printer_faults;
    result = program.run(request);
  }

  std::vector<std::string> visited() const { return program.visited_names(); }
  // Files open as the place the handler continued at began.
  int open_files_at_continuation() const { return program.open_files.back(); }
};

// ---- File failures: every handler, every code ----

struct FileCase {
  const char* name;
  Failing failing;
  std::string message;            // at row 18, column 20
  std::string save_side_message;  // where the save side words it differently
  bool disk_prompt;
  bool to_main_screen_after_pause;  // 53 in the load and save sides
};

struct HandlerCase {
  const char* name;
  ProgramKind program;
  Handler handler;
  std::string file_screen;
  Place routine;  // where a file failure continues
};

const std::vector<FileCase> kFileCases = {
    {"BadFileNumber", {Step::kClosedFile}, " BAD FILE NUMBER ", "", false, false},
    {"FileNotFound",
     {Step::kMissingFile},
     "C:MAIL FILE NOT FOUND ON DISK",
     "C:MAIL FILE NOT FOUND ON DISK ",
     false,
     true},
    {"BadFileMode", {Step::kWrongMode}, " BAD FILE MODE ", "", false, false},
    {"DeviceIo", {Step::kDeviceIo}, " FILE FORMATION ERROR", "", false, false},
    {"EmptyPlaceholder",
     {Step::kEmptyFile},
     " INPUT PAST END - FILE FORMATION ERROR",
     "",
     false,
     false},
    {"ShortFile", {Step::kShortFile}, " INPUT PAST END - FILE FORMATION ERROR", "", false, false},
    {"BadFileName", {Step::kBadName}, " BAD FILE NAME", "", false, false},
    {"WriteProtected",
     {Step::kWriteProtected, {{'C', 70}}},
     " DISK WRITE PROTECTED",
     "",
     true,
     false},
    {"DriveNotReady",
     {Step::kDriveNotReady, {{'C', 71}}},
     "C: DISK DRIVE NOT READY",
     "",
     true,
     false},
    {"BadDisk", {Step::kBadDisk, {{'C', 72}}}, " BAD DISK", "", true, false},
    {"PathFileAccess", {Step::kFolderAsFile}, " PATH / FILE ACCESS ERROR ", "", false, false},
    {"PathNotFound", {Step::kMissingDirectory}, " PATH NOT FOUND ", "", false, false},
};

const std::vector<HandlerCase> kHandlerCases = {
    {"Mailrun", ProgramKind::kMailrun, Handler::kMailrun, "~X:S=LOADPCM/", Place::kListLoad},
    {"HeadeditLoad", ProgramKind::kHeadedit, Handler::kLoadSide, "~X:S=LOADP/",
     Place::kLoadRoutine},
    {"HeadeditSave", ProgramKind::kHeadedit, Handler::kSaveSide, "~X:S=SAVEP/",
     Place::kSaveRoutine},
    {"NoteeditLoad", ProgramKind::kNoteedit, Handler::kLoadSide, "~X:S=LOAD/", Place::kLoadRoutine},
    {"NoteeditSave", ProgramKind::kNoteedit, Handler::kSaveSide, "~X:S=SAVE/", Place::kSaveRoutine},
};

void PrintTo(const HandlerCase& c, std::ostream* out) {
  *out << c.name;
}
void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.name;
}

class FileFailure : public testing::TestWithParam<std::tuple<HandlerCase, FileCase>> {};

TEST_P(FileFailure, ShowsTheMessageOnTheFileScreenAndContinues) {
  const auto& [handler, file] = GetParam();
  const bool mailrun = handler.program == ProgramKind::kMailrun;
  // Keys the prompts ignore come first: only the space bar ends the disk prompt.
  std::string keys = file.disk_prompt ? "A<Enter><Esc><Space>" : "";
  if (mailrun) keys += "Z";  // the any-key notice
  const FailureRun run(handler.program, handler.handler, file.failing, keys);
  const qs_test::RunResult& result = run.result;
  ASSERT_EQ(result.exit_status, 0) << "the program did not end at the continuation";

  const std::string message =
      handler.handler == Handler::kSaveSide && !file.save_side_message.empty()
          ? file.save_side_message
          : file.message;
  EXPECT_EQ(result.count_logged("tone 37 50"), 1);
  EXPECT_TRUE(frame_test::logged_in_order(result, {"tone 37 50", "cls"}));
  const std::vector<std::string> commands = frame_test::commands_sent(result);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front(), handler.file_screen);
  EXPECT_TRUE(result.logged("text 18 20 E0 " + machine::escape_bytes(message)));

  if (file.disk_prompt) {
    EXPECT_TRUE(frame_test::logged_in_order(
        result,
        {"text 18 20 E0 " + machine::escape_bytes(message), "text 10 20 E0 DISK DRIVE NOT READY ",
         "text 12 20 E0 ENTER SPACE BAR WHEN READY", "text 10 20 E0 " + std::string(39, ' '),
         "text 12 20 E0 " + std::string(38, ' ')}));
  } else {
    EXPECT_TRUE(result.logged_starting("text 10 20 ").empty());
  }

  std::string continued = frame_test::name_of(handler.routine);
  if (mailrun) {
    // The any-key notice, then the file screen again and the listing step of the load.
    EXPECT_TRUE(frame_test::logged_in_order(
        result, {"text 18 20 E0 " + machine::escape_bytes(message),
                 "text 17 1 0F " + std::string(18, ' ') +
                     "****** STRIKE ANY KEY TO CONTINUE ******" + std::string(14, ' ')}));
    EXPECT_EQ(commands.back(), "~X:S=LOADPCM/");
    EXPECT_EQ(commands.size(), 2u);
    // MAILRUN closes every file at handler entry.
    EXPECT_EQ(run.open_files_at_continuation(), 0);
    EXPECT_TRUE(result.logged_starting("pause ").empty());
  } else if (file.to_main_screen_after_pause) {
    continued = "main screen";
    EXPECT_EQ(result.logged_starting("pause "), std::vector<std::string>{"pause 2"});
  } else {
    // The routine starting again clears the display: the report stays until the error tone of
    // 50 ticks has ended, after the disk prompt where there is one.
    EXPECT_EQ(result.logged_starting("pause "), std::vector<std::string>{"pause 2.74725"});
    const std::string last_report_line = file.disk_prompt
                                             ? "text 12 20 E0 " + std::string(38, ' ')
                                             : "text 18 20 E0 " + machine::escape_bytes(message);
    EXPECT_TRUE(frame_test::logged_in_order(result, {last_report_line, "pause 2.74725"}));
  }
  if (!mailrun) {
    // The message stays on the screen until the routine draws its own.
    EXPECT_EQ(result.text(18, 20, static_cast<int>(message.size())), message);
    EXPECT_EQ(result.colour(18, 20), colour(14, 0));
  }
  EXPECT_EQ(run.visited(), (std::vector<std::string>{"start", continued}));
}

INSTANTIATE_TEST_SUITE_P(EveryHandlerEveryCode, FileFailure,
                         testing::Combine(testing::ValuesIn(kHandlerCases),
                                          testing::ValuesIn(kFileCases)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) +
                                  std::get<1>(test.param).name;
                         });

// The disk prompt ends with the space bar only: without it the program waits at the prompt.
TEST(DiskPrompt, WaitsForTheSpaceBarAlone) {
  const FailureRun run(ProgramKind::kHeadedit, Handler::kSaveSide,
                       {Step::kWriteProtected, {{'C', 70}}}, "<Enter><Esc>YN");
  EXPECT_EQ(run.result.exit_status, 3);
  EXPECT_EQ(run.result.text(10, 20, 21), "DISK DRIVE NOT READY ");
  EXPECT_EQ(run.result.text(12, 20, 26), "ENTER SPACE BAR WHEN READY");
  EXPECT_EQ(run.visited(), std::vector<std::string>{"start"});
}

// Files a failure left open stay open in HEADEDIT and NOTEEDIT (their load and save routines
// close them after the drive check); MAILRUN closes them as it takes the failure.
TEST(FileFailure, EditorsLeaveOpenFilesToTheirRoutines) {
  const FailureRun run(ProgramKind::kNoteedit, Handler::kLoadSide, {Step::kEmptyFile}, "");
  EXPECT_EQ(run.open_files_at_continuation(), 1);
}

// ---- The other codes ----

TEST(CantContinue, ClearsWritesAtRowOneAndGoesOnAtOnce) {
  struct Case {
    ProgramKind program;
    Handler handler;
    const char* continued;
  };
  for (const Case& c : {Case{ProgramKind::kMailrun, Handler::kMailrun, "normal exit"},
                        Case{ProgramKind::kHeadedit, Handler::kLoadSide, "main screen"},
                        Case{ProgramKind::kHeadedit, Handler::kSaveSide, "main screen"},
                        Case{ProgramKind::kNoteedit, Handler::kSaveSide, "main screen"}}) {
    const FailureRun run(c.program, c.handler, {Step::kCantContinue}, "");
    EXPECT_TRUE(frame_test::logged_in_order(run.result,
                                            {"tone 37 50", "cls", "text 1 1 E0  CAN'T CONTINUE "}));
    EXPECT_EQ(run.result.row(1).substr(0, 16), " CAN'T CONTINUE ");
    EXPECT_TRUE(run.result.logged_starting("pause ").empty());
    EXPECT_EQ(run.visited(), (std::vector<std::string>{"start", c.continued}));
  }
}

// The general report: "ERROR", the code, "IN LINE" and the location number of the failing step.
TEST(GeneralReport, NamesTheCodeAndTheLineOfTheStep) {
  struct Case {
    ProgramKind program;
    Handler handler;
    bool clears;
    std::string report_at;  // "ROW COL"
    const char* pause;
    const char* continued;
  };
  for (const Case& c :
       {Case{ProgramKind::kMailrun, Handler::kMailrun, true, "1 1", "pause 3", "normal exit"},
        Case{ProgramKind::kHeadedit, Handler::kLoadSide, false, "8 15", "pause 4", "main screen"},
        Case{ProgramKind::kHeadedit, Handler::kSaveSide, false, "8 15", "pause 4", "main screen"},
        Case{ProgramKind::kNoteedit, Handler::kLoadSide, true, "1 1", "pause 4", "main screen"},
        Case{ProgramKind::kNoteedit, Handler::kSaveSide, true, "1 1", "pause 4", "main screen"}}) {
    const FailureRun run(c.program, c.handler, {Step::kCursorOutside}, "");
    const qs_test::RunResult& result = run.result;
    const std::vector<std::string> reports = result.logged_starting("text " + c.report_at + " E0 ");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "text " + c.report_at + " E0 ERROR  5 IN LINE " +
                              std::to_string(cursor_outside_line));
    EXPECT_TRUE(frame_test::logged_in_order(
        result,
        {"tone 37 50", reports[0], "text 10 15 E0  RETURNING TO START OF PROGRAM", c.pause}));
    EXPECT_EQ(result.text(10, 15, 30), " RETURNING TO START OF PROGRAM");
    // HEADEDIT leaves the rest of the display as it was.
    EXPECT_EQ(result.text(1, 1, 12) == "PROGRAM TEXT", !c.clears);
    EXPECT_EQ(result.count_logged("cls"), c.clears ? 1 : 0);
    EXPECT_EQ(run.visited(), (std::vector<std::string>{"start", c.continued}));
  }
}

// No handler active, as in MAILRUN and NOTEEDIT before their first activation: the general
// report, every open file closed, and the place where the program's general report goes on.
TEST(NoHandler, GivesTheGeneralReportAndClosesFiles) {
  struct Case {
    ProgramKind program;
    std::string report_at;
    const char* continued;
  };
  for (const Case& c : {Case{ProgramKind::kMailrun, "1 1", "normal exit"},
                        Case{ProgramKind::kHeadedit, "8 15", "main screen"},
                        Case{ProgramKind::kNoteedit, "1 1", "main screen"}}) {
    const FailureRun run(c.program, Handler::kNone, {Step::kMissingFile}, "");
    const std::vector<std::string> reports =
        run.result.logged_starting("text " + c.report_at + " E0 ");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].starts_with("text " + c.report_at + " E0 ERROR  53 IN LINE "));
    EXPECT_EQ(run.result.count_logged("tone 37 50"), 1);
    EXPECT_TRUE(frame_test::commands_sent(run.result).empty());
    EXPECT_EQ(run.open_files_at_continuation(), 0);
    EXPECT_EQ(run.visited(), (std::vector<std::string>{"start", c.continued}));
  }
}

// ---- Printer failures ----

TEST(PrinterFault, SaveSidePromptKeepsTheDisplayAndPrintsTheLineAgain) {
  const FailureRun run(ProgramKind::kHeadedit, Handler::kSaveSide,
                       {Step::kPrint, {}, {{1, 25}, {2, 27}}}, "<Enter>X<Space><Esc><Space>");
  const qs_test::RunResult& result = run.result;
  // Both lines reach the printer once each: the failed statement was performed again.
  EXPECT_EQ(result.printer, "LINE ONE\r\nLINE TWO\r\n");
  const std::vector<std::string> prompt = {"~X:B=#1/", "~X:S=004,(1,1),(8,51),(10,15)/",
                                           "~X:S=#1/"};
  std::vector<std::string> twice = prompt;
  twice.insert(twice.end(), prompt.begin(), prompt.end());
  EXPECT_EQ(frame_test::commands_sent(result), twice);
  EXPECT_EQ(result.count_logged("tone 37 50"), 2);
  // The restored display is the one from before the failure.
  EXPECT_EQ(result.text(1, 1, 12), "PROGRAM TEXT");
  EXPECT_EQ(result.colour(1, 1), colour(15, 1));
  EXPECT_EQ(run.visited(), std::vector<std::string>{"start"});
}

TEST(PrinterFault, SaveSidePromptShowsTheFaultBoxUntilTheSpaceBar) {
  const FailureRun run(ProgramKind::kNoteedit, Handler::kSaveSide, {Step::kPrint, {}, {{1, 27}}},
                       "X<Enter>");
  const qs_test::RunResult& result = run.result;
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_TRUE(result.logged("cmd ~X:S=004,(1,1),(8,51),(10,15)/"));
  // The box from screen 004 stands at row 10, column 15, and says what to do.
  EXPECT_EQ(result.text(10, 15, 1), "┌");
  EXPECT_EQ(result.text(17, 65, 1), "┘");
  EXPECT_EQ(result.colour(10, 15), colour(15, 4));
  EXPECT_NE(result.row(15).find("CARD PRINTING:     PRESS ANY KEY TO GO ON"), std::string::npos);
  EXPECT_NE(result.row(16).find("HEADER OR MESSAGE: PRESS THE SPACE BAR TO GO ON"),
            std::string::npos);
  EXPECT_TRUE(result.printer.empty());
}

TEST(PrinterTimeout, SaveSideShowsTheNoticeThreeSecondsThenTheMainScreen) {
  const FailureRun run(ProgramKind::kHeadedit, Handler::kSaveSide, {Step::kPrint, {}, {{2, 24}}},
                       "");
  const qs_test::RunResult& result = run.result;
  EXPECT_EQ(result.printer, "LINE ONE\r\n");
  EXPECT_EQ(frame_test::commands_sent(result),
            std::vector<std::string>{"~X:S=003,(1,1),(8,51),(10,15)/"});
  EXPECT_TRUE(frame_test::logged_in_order(
      result, {"tone 37 50", "cmd ~X:S=003,(1,1),(8,51),(10,15)/", "pause 3"}));
  EXPECT_EQ(result.text(10, 15, 1), "┌");
  EXPECT_EQ(result.colour(12, 30), colour(15, 4));
  EXPECT_NE(result.row(12).find("PRINTER DOES NOT ANSWER"), std::string::npos);
  EXPECT_EQ(run.visited(), (std::vector<std::string>{"start", "main screen"}));
}

TEST(PrinterFailure, LoadSideGivesTheGeneralReport) {
  for (const int code : {24, 25, 27}) {
    const FailureRun run(ProgramKind::kHeadedit, Handler::kLoadSide,
                         {Step::kPrint, {}, {{1, code}}}, "");
    const auto reports = run.result.logged_starting("text 8 15 E0 ERROR  " + std::to_string(code));
    EXPECT_EQ(reports.size(), 1u) << code;
    EXPECT_TRUE(frame_test::commands_sent(run.result).empty());
    EXPECT_EQ(run.visited(), (std::vector<std::string>{"start", "main screen"}));
  }
}

TEST(PrinterTimeout, MailrunCantContinueThenTheNoticeThenTheNormalExit) {
  const FailureRun run(ProgramKind::kMailrun, Handler::kMailrun, {Step::kPrint, {}, {{1, 24}}}, "");
  EXPECT_TRUE(
      frame_test::logged_in_order(run.result, {"tone 37 50", "text 2 5 E0  CAN'T CONTINUE ",
                                               "cmd ~X:S=003,(1,1),(8,51),(10,15)/", "pause 3"}));
  EXPECT_EQ(run.visited(), (std::vector<std::string>{"start", "normal exit"}));
}

TEST(PrinterFault, MailrunGoesOnByTheJobAfterAnyKey) {
  struct Case {
    std::string job;
    bool restores;
    const char* continued;
  };
  for (const Case& c :
       {Case{"3", true, "restart point"}, Case{"5", true, "restart point"},
        Case{"6", true, "restart point"}, Case{"1", false, "selection screen"},
        Case{"2", false, "selection screen"}, Case{"4", false, "selection screen"}}) {
    const FailureRun run(ProgramKind::kMailrun, Handler::kMailrun, {Step::kPrint, {}, {{1, 27}}},
                         "Q", c.job);
    const qs_test::RunResult& result = run.result;
    EXPECT_TRUE(frame_test::logged_in_order(result, {"tone 37 50", "text 2 5 E0  CAN'T CONTINUE ",
                                                     "cmd ~X:S=004,(1,1),(8,51),(10,15)/"}));
    std::vector<std::string> commands = {"~X:S=004,(1,1),(8,51),(10,15)/"};
    if (c.restores) commands.push_back("~X:S=#2/");
    EXPECT_EQ(frame_test::commands_sent(result), commands) << "job " << c.job;
    // The failed line is not printed again.
    EXPECT_TRUE(result.printer.empty());
    EXPECT_EQ(run.open_files_at_continuation(), 0);
    EXPECT_EQ(run.visited(), (std::vector<std::string>{"start", c.continued})) << "job " << c.job;
  }
}

// ---- The handler and the machine ----

TEST(Recovery, IsTheMachinesHandlerForTheRunOnly) {
  qs_test::RunRequest request = frame_test::with_keys("");
  request.program = "ONLYRUN";
  bool installed = false;
  bool removed = false;
  request.extra_programs.push_back(
      {"ONLYRUN", [&](machine::Machine& machine) {
         machine::FailureHandler* before = machine.failures().handler();
         {
           frame::Recovery recovery(machine, ProgramKind::kNoteedit, frame_test::all_places());
           installed = machine.failures().handler() == &recovery;
         }
         removed = machine.failures().handler() == before;
         return std::string("MAILER");
       }});
  qs_test::run(request);
  EXPECT_TRUE(installed);
  EXPECT_TRUE(removed);
}

}  // namespace
