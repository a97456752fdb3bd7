// The failure-code dispatch table of error recovery: for each code, what each handler shows and
// where it continues.
#pragma once

#include <string_view>

namespace frame::recovery_table {

// What a handler shows for a failure.
enum class Show {
  kCantContinueCleared,      // display cleared, " CAN'T CONTINUE " at row 1, column 1
  kTimeoutNotice,            // the printer-timeout notice
  kCantContinueTimeout,      // " CAN'T CONTINUE " at row 2, column 5, then the timeout notice
  kFaultPrompt,              // the save-side printer-fault prompt
  kCantContinueFaultPrompt,  // " CAN'T CONTINUE " at row 2, column 5, then MAILRUN's prompt
  kFileMessage,              // the file-failure message
  kGeneralReport,            // the general report
};

// Where a handler goes on once the failure is shown.
enum class Next {
  kNormalExit,         // MAILRUN's exit box and chain to "MAILER"
  kMainScreen,         // at once
  kMainScreenPaused,   // after a pause of 2 s
  kLoadRoutine,        // the load routine from its first step
  kSaveRoutine,        // the save routine from its first step
  kAnyKeyNotice,       // MAILRUN: the any-key notice, then the listing of the list load
  kFaultContinuation,  // MAILRUN: restart point or selection screen by the job selector
  kRetry,              // the failed printer step is performed again
  kReportsOwn,         // the general report continues where it says
};

// How the file-failure message begins: the message text alone, or after the drive text and the
// file name, or after the drive text.
enum class Names { kNone, kDriveAndFile, kDrive };

struct Reaction {
  Show show;
  Next next;
};

struct Row {
  int code;
  Names names;
  std::string_view message;            // the file-failure message
  std::string_view save_side_message;  // where the save side words it differently
  bool disk_prompt;
  Reaction mailrun;
  Reaction load_side;
  Reaction save_side;
};

// The row for the code; every code without a row of its own goes to the general report.
const Row& row_for(int failure_code);

}  // namespace frame::recovery_table
