// Error recovery: the active handler of a program, which reports a failure in fixed words and
// continues at a fixed place of the program, or performs the failed step again.
#pragma once

#include <string>
#include <string_view>

#include "machine/colour.h"
#include "machine/failure.h"
#include "machine/machine.h"

namespace frame {

enum class ProgramKind { kMailrun, kHeadedit, kNoteedit };

// The handlers a program can make active.
enum class Handler {
  kNone,
  kMailrun,     // MAILRUN's single handler
  kLoadSide,    // HEADEDIT and NOTEEDIT
  kSaveSide,    // HEADEDIT and NOTEEDIT
  kDriveCheck,  // the file chooser's drive check
};

// The places of a program that error recovery continues at, as numbers of the program's Place
// enum; -1 where the program has no such place.
struct RecoveryPlaces {
  int main_screen = -1;   // HEADEDIT's main screen, NOTEEDIT's message menu
  int load_routine = -1;  // the load routine, from its first step
  int save_routine = -1;  // the save routine, from its first step
  // MAILRUN:
  int normal_exit = -1;       // writes the exit box and chains to MAILER
  int list_load = -1;         // the mailing-list load at its listing step, after the drive check
  int load_retry = -1;        // the load retry prompt after a failed drive check
  int restart_point = -1;     // printer-fault continuation of jobs "3", "5" and "6"
  int selection_screen = -1;  // printer-fault continuation of the other jobs
};

// What a failed drive check does: HEADEDIT and NOTEEDIT show the notice at row 17, column 10
// for 3 seconds and continue at the place; MAILRUN (no notice) continues at the place at once.
struct DriveCheckReaction {
  std::string_view notice;
  machine::Colour colour;
  int place = -1;
};

class Recovery : public machine::FailureHandler {
 public:
  // Installs itself as the machine's failure handler for the program's run; no handler is
  // active until the program makes one active.
  Recovery(machine::Machine& machine, ProgramKind program, RecoveryPlaces places);
  ~Recovery() override;
  Recovery(const Recovery&) = delete;
  Recovery& operator=(const Recovery&) = delete;

  void activate(Handler handler) { active_ = handler; }
  void activate_drive_check(DriveCheckReaction reaction) {
    active_ = Handler::kDriveCheck;
    drive_check_ = reaction;
  }
  Handler active() const { return active_; }
  const RecoveryPlaces& places() const { return places_; }
  ProgramKind program() const { return program_; }

  // The file name as the user last typed it at the program's file-name prompt.
  void set_file_name(std::string name) { file_name_ = std::move(name); }

  void on_failure(const machine::Failure& failure) override;

 private:
  struct Form;  // how the program words and places its reports
  const Form& form() const;

  void handle(const machine::Failure& failure);
  void drive_check_failed();
  [[noreturn]] void report_outside_handler(const machine::Failure& failure);
  [[noreturn]] void general_report(const machine::Failure& failure);
  [[noreturn]] void go(int place);
  void file_failure_message(std::string_view text);
  void cant_continue_at_row_2();
  void disk_prompt();
  void wait_for_space();
  void wait_for_error_tone();
  [[noreturn]] void any_key_notice();
  void printer_words();
  void printer_timeout_notice();
  void printer_fault_prompt_save_side();
  void printer_fault_prompt_mailrun();
  [[noreturn]] void printer_fault_continuation();
  std::string drive_text() const;
  std::string_view file_screen() const;

  machine::Machine& machine_;
  ProgramKind program_;
  RecoveryPlaces places_;
  Handler active_ = Handler::kNone;
  DriveCheckReaction drive_check_;
  std::string file_name_;
  machine::FailureHandler* previous_handler_ = nullptr;
  // Inside a handler, before it continues; then inside the report given for a failure there.
  enum class State { kIdle, kHandling, kReportingNested };
  struct IdleOnExit;
  State state_ = State::kIdle;
};

}  // namespace frame
