/*
 * Turns a machine failure into a message on the display and a jump to a place of the program. The
 * constructor installs the object as the machine's failure handler, and on_failure then chooses
 * between the failed drive check, the table-driven handle and the report for failures no handler
 * takes. These end in go, which throws ContinueAt, except where the table asks for a retry and
 * on_failure returns. The state tells a failure raised during handling from a fresh one: the first
 * gets the general report, and one during that report jumps without any output.
 */
#include "frame/recovery.h"

#include <stdexcept>
#include <string>

#include "frame/program.h"
#include "frame/recovery_table.h"
#include "frame/rules.h"
#include "frame/slots.h"

namespace frame {

namespace {

using machine::LineEnd;
using recovery_table::Names;
using recovery_table::Next;
using recovery_table::Reaction;
using recovery_table::Row;
using recovery_table::Show;

constexpr std::string_view kCantContinue = " CAN'T CONTINUE ";
constexpr std::string_view kTimeoutBox = "~X:S=003,(1,1),(8,51),(10,15)/";
constexpr std::string_view kFaultBox = "~X:S=004,(1,1),(8,51),(10,15)/";
constexpr std::string_view kSaveDisplay = "~X:B=#1/";
constexpr std::string_view kRestoreDisplay = "~X:S=#1/";
constexpr std::string_view kRestoreMailrunDisplay = "~X:S=#2/";
constexpr std::string_view kMailrunFileScreen = "~X:S=LOADPCM/";
constexpr std::string_view kReturning = " RETURNING TO START OF PROGRAM";
constexpr std::string_view kDiskNotReady = "DISK DRIVE NOT READY ";
constexpr std::string_view kSpaceWhenReady = "ENTER SPACE BAR WHEN READY";
constexpr std::string_view kAnyKey =
    "                  ****** STRIKE ANY KEY TO CONTINUE ******              ";
static_assert(kAnyKey.size() == 72);

// The printer's own words for its failure: one line inside the printer boxes, centred in the
// blank row between their message and their keys.
constexpr int kPrinterWordsRow = 14;
constexpr int kPrinterWordsColumn = 17;
constexpr std::size_t kPrinterWordsWidth = 47;

constexpr int kDiskPromptBlanksRow10 = 39;
constexpr int kDiskPromptBlanksRow12 = 38;
constexpr double kTimeoutPauseSeconds = 3;
constexpr double kNotFoundPauseSeconds = 2;
constexpr double kDriveNotReadyPauseSeconds = 3;

// A number as the report line shows it: one leading blank (or the minus sign), then the digits.
std::string report_number(int value) {
  // 24 becomes " 24" and -1 stays "-1".
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

// Job selectors whose printer-fault continuation is the restart point.
bool restarts_on_printer_fault(const std::string& job_selector) {
  return job_selector == "3" || job_selector == "5" || job_selector == "6";
}

}  // namespace

// Done in a destructor because the handlers leave by throwing, which would skip an assignment
// placed after the call.
struct Recovery::IdleOnExit {
  State& state;
  ~IdleOnExit() { state = State::kIdle; }
};

// What differs between the programs. The last field is a pointer to a member, so each program
// names which of its places the general report continues at.
struct Recovery::Form {
  std::string_view load_side_screen;  // the file screen of the load side (MAILRUN: its one)
  std::string_view save_side_screen;
  bool report_clears;
  int report_row;
  int report_column;
  double report_pause_seconds;
  int RecoveryPlaces::*report_continues;
};

const Recovery::Form& Recovery::form() const {
  static const Form kMailrun{kMailrunFileScreen,          kMailrunFileScreen, true, 1, 1, 3,
                             &RecoveryPlaces::normal_exit};
  static const Form kHeadedit{
      "~X:S=LOADP/", "~X:S=SAVEP/", false, 8, 15, 4, &RecoveryPlaces::main_screen};
  static const Form kNoteedit{
      "~X:S=LOAD/", "~X:S=SAVE/", true, 1, 1, 4, &RecoveryPlaces::main_screen};
  switch (program_) {
    case ProgramKind::kMailrun:
      return kMailrun;
    case ProgramKind::kHeadedit:
      return kHeadedit;
    case ProgramKind::kNoteedit:
      break;
  }
  return kNoteedit;
}

// The handler found here is put back by the destructor, so objects that overlap must end in the
// reverse order of their making. The machine keeps a pointer to this object, which must not move
// meanwhile.
Recovery::Recovery(machine::Machine& machine, ProgramKind program, RecoveryPlaces places)
    : machine_(machine),
      program_(program),
      places_(places),
      previous_handler_(machine.failures().handler()) {
  machine_.failures().set_handler(this);
}

Recovery::~Recovery() {
  machine_.failures().set_handler(previous_handler_);
}

void Recovery::on_failure(const machine::Failure& failure) {
  // The report itself failed: writing again could fail again, so this goes straight to where the
  // report would have ended.
  if (state_ == State::kReportingNested) go(places_.*form().report_continues);
  // Does not come back, as the report ends in go; the lines below run only for a fresh failure
  // with an active handler.
  if (active_ == Handler::kNone || state_ == State::kHandling) report_outside_handler(failure);

  // Back to idle however the handler ends: continuing at a place, the retry, or a halt.
  const IdleOnExit idle{state_};
  state_ = State::kHandling;
  if (active_ == Handler::kDriveCheck) {
    drive_check_failed();
  } else {
    handle(failure);
  }
}

// A failure with no handler to take it, or one raised inside a handler: no file routine will
// close what is open, so the report closes every file; then the program goes on where its
// general report goes on.
void Recovery::report_outside_handler(const machine::Failure& failure) {
  const IdleOnExit idle{state_};
  state_ = State::kReportingNested;
  machine_.dos().close_all();
  machine_.console().set_colour(14, 0);
  sound(machine_, tone::kError);
  general_report(failure);
}

void Recovery::handle(const machine::Failure& failure) {
  machine::Console& console = machine_.console();
  // The two editor handlers leave open files as they are.
  if (active_ == Handler::kMailrun) machine_.dos().close_all();
  console.set_colour(14, 0);
  sound(machine_, tone::kError);
  console.locate(2, 5);

  const Row& row = recovery_table::row_for(failure.code);
  // Each failure code has one row with a reaction for each handler. No handler and the drive check
  // never get this far, so the last choice is the save side.
  const Reaction reaction = active_ == Handler::kMailrun    ? row.mailrun
                            : active_ == Handler::kLoadSide ? row.load_side
                                                            : row.save_side;
  switch (reaction.show) {
    case Show::kCantContinueCleared:
      console.cls();
      console.locate(1, 1);
      console.print_line(kCantContinue);
      break;
    case Show::kCantContinueTimeout:
      cant_continue_at_row_2();
      printer_timeout_notice();
      break;
    case Show::kTimeoutNotice:
      printer_timeout_notice();
      break;
    case Show::kCantContinueFaultPrompt:
      cant_continue_at_row_2();
      printer_fault_prompt_mailrun();
      break;
    case Show::kFaultPrompt:
      printer_fault_prompt_save_side();
      break;
    case Show::kFileMessage: {
      std::string text;
      if (row.names != Names::kNone) text = drive_text();
      if (row.names == Names::kDriveAndFile) text += file_name_;
      // The save side's own wording is used only where the row has one; otherwise both sides share
      // the message. The drive and file name, if wanted, are already in front.
      const bool save_words = active_ == Handler::kSaveSide && !row.save_side_message.empty();
      text += save_words ? row.save_side_message : row.message;
      file_failure_message(text);
      if (row.disk_prompt) disk_prompt();
      break;
    }
    case Show::kGeneralReport:
      general_report(failure);
  }

  // go throws, and the any-key notice and the fault continuation both end in it, so those cases do
  // not run on into the next. A new case must likewise jump or return.
  switch (reaction.next) {
    case Next::kNormalExit:
      go(places_.normal_exit);
    case Next::kMainScreen:
      go(places_.main_screen);
    case Next::kMainScreenPaused:
      machine_.timer().pause(kNotFoundPauseSeconds);
      go(places_.main_screen);
    case Next::kLoadRoutine:
      wait_for_error_tone();
      go(places_.load_routine);
    case Next::kSaveRoutine:
      wait_for_error_tone();
      go(places_.save_routine);
    case Next::kAnyKeyNotice:
      any_key_notice();
    case Next::kFaultContinuation:
      printer_fault_continuation();
    // Returning is what lets the failed step be tried again. The general report has already jumped
    // by now.
    case Next::kRetry:
    case Next::kReportsOwn:
      return;
  }
}

// The routine that starts again clears the display at once: the report stays until its tone
// has ended, so that the user can read why.
void Recovery::wait_for_error_tone() {
  const double left = machine_.speaker().seconds_left();
  if (left > 0) machine_.timer().pause(left);
}

void Recovery::drive_check_failed() {
  // MAILRUN's chooser gives an empty notice and so goes on at once, without text or pause.
  if (!drive_check_.notice.empty()) {
    machine::Console& console = machine_.console();
    console.set_colour(drive_check_.colour.fg, drive_check_.colour.bg);
    console.locate(17, 10);
    console.print(drive_check_.notice);
    machine_.timer().pause(kDriveNotReadyPauseSeconds);
  }
  go(drive_check_.place);
}

void Recovery::general_report(const machine::Failure& failure) {
  machine::Console& console = machine_.console();
  const Form& program_form = form();
  // HEADEDIT does not clear: its report is written at row 8, column 15, over the screen as it
  // stands.
  if (program_form.report_clears) console.cls();
  console.locate(program_form.report_row, program_form.report_column);
  console.print_line("ERROR " + report_number(failure.code) + " IN LINE" +
                     report_number(failure.location));
  console.locate(10, 15);
  console.print(kReturning);
  machine_.timer().pause(program_form.report_pause_seconds);
  go(places_.*program_form.report_continues);
}

void Recovery::go(int place) {
  // A negative number marks a place the program does not have. Other numbers are caught by
  // run_places and turned back into its enum.
  if (place < 0) throw std::logic_error("error recovery continues at a place the program lacks");
  throw ContinueAt{place};
}

void Recovery::file_failure_message(std::string_view text) {
  machine::Console& console = machine_.console();
  // The file screen is drawn afresh, so the message stands alone on it.
  console.cls();
  console.command(file_screen());
  console.locate(18, 20);
  console.print(text);
}

void Recovery::cant_continue_at_row_2() {
  machine_.console().locate(2, 5);
  machine_.console().print_line(kCantContinue);
}

void Recovery::disk_prompt() {
  machine::Console& console = machine_.console();
  console.locate(10, 20);
  console.print_line(kDiskNotReady);
  console.locate(12, 20);
  console.print_line(kSpaceWhenReady);
  wait_for_space();
  console.locate(10, 20);
  // The 39 and 38 blanks more than cover the texts of 21 and 26 characters, so the retry finds
  // both rows empty.
  console.print(std::string(kDiskPromptBlanksRow10, ' '));
  console.locate(12, 20);
  console.print(std::string(kDiskPromptBlanksRow12, ' '));
}

void Recovery::wait_for_space() {
  // Other keys are dropped without a sound.
  while (machine_.keyboard().wait_key() != machine::keys::kSpace) {
  }
}

void Recovery::any_key_notice() {
  machine::Console& console = machine_.console();
  console.set_colour(0, 15);
  console.locate(17, 1);
  console.print_line(kAnyKey);
  console.set_colour(14, 0);
  machine_.keyboard().wait_key();
  // Drawn here because the list load goes on from the path line, without drawing the screen
  // itself.
  console.command(kMailrunFileScreen);
  go(places_.list_load);
}

void Recovery::printer_words() {
  std::string words = machine_.printer().fault_words();
  if (words.empty()) return;
  // Longer words keep their first 44 characters, which with the three dots fill the 47 columns
  // exactly.
  if (words.size() > kPrinterWordsWidth) words = words.substr(0, kPrinterWordsWidth - 3) + "...";
  // 40 characters leave 7 columns, so 3 go before and the text starts at column 20; an odd column
  // goes to the right.
  const std::size_t before = (kPrinterWordsWidth - words.size()) / 2;
  machine::Console& console = machine_.console();
  console.set_colour(15, 4);
  console.locate(kPrinterWordsRow, kPrinterWordsColumn + static_cast<int>(before));
  console.print(words);
  console.set_colour(14, 0);
}

void Recovery::printer_timeout_notice() {
  machine_.console().command(kTimeoutBox, LineEnd::kYes);
  printer_words();
  machine_.timer().pause(kTimeoutPauseSeconds);
}

void Recovery::printer_fault_prompt_save_side() {
  machine::Console& console = machine_.console();
  // The display is kept in #1 before the box covers it and put back after the space bar, so the
  // save side goes on with its screen whole.
  console.command(kSaveDisplay, LineEnd::kYes);
  console.command(kFaultBox, LineEnd::kYes);
  printer_words();
  wait_for_space();
  console.command(kRestoreDisplay, LineEnd::kYes);
}

void Recovery::printer_fault_prompt_mailrun() {
  machine_.console().command(kFaultBox, LineEnd::kYes);
  printer_words();
  // Any key will do, and the box stays up: printer_fault_continuation decides what replaces it.
  machine_.keyboard().wait_key();
}

void Recovery::printer_fault_continuation() {
  // Jobs "3", "5" and "6" get display #2 back and go on at the restart point; any other goes to
  // the selection screen.
  if (restarts_on_printer_fault(machine_.block()[slot::kJobSelector])) {
    machine_.console().command(kRestoreMailrunDisplay);
    go(places_.restart_point);
  }
  go(places_.selection_screen);
}

std::string Recovery::drive_text() const {
  return frame::drive_text(machine_.block());
}

std::string_view Recovery::file_screen() const {
  // MAILRUN has the same screen in both fields, so the handler makes no difference there.
  return active_ == Handler::kSaveSide ? form().save_side_screen : form().load_side_screen;
}

}  // namespace frame
