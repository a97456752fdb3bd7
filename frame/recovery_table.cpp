/*
 * Maps a failure code to fixed data: a linear search through a compile-time array yields one row,
 * which holds the message wording and three reactions side by side, for MAILRUN, the load side and
 * the save side. Nothing here shows text or moves the program; a reaction only names what to show
 * and where to go on. The rows have static storage, so the returned reference stays valid for the
 * whole run.
 */
#include "frame/recovery_table.h"

#include <algorithm>
#include <array>

#include "machine/failure.h"

namespace frame::recovery_table {

namespace {

namespace c = machine::code;

constexpr Reaction kReport{Show::kGeneralReport, Next::kReportsOwn};

// A file-failure row: MAILRUN ends with the any-key notice, the load side and the save side
// start their routine again.
constexpr Row file_row(int code, std::string_view message, bool disk_prompt,
                       Names names = Names::kNone) {
  // Values fill Row by position, so a change to the order of its members must be matched here and
  // in the rows written out below. The empty fourth value means no separate save-side wording.
  return Row{code,
             names,
             message,
             {},
             disk_prompt,
             {Show::kFileMessage, Next::kAnyKeyNotice},
             {Show::kFileMessage, Next::kLoadRoutine},
             {Show::kFileMessage, Next::kSaveRoutine}};
}

// The search takes the first match, so a second row for the same code would never be reached. File
// not found is written out because both sides go to the main screen after a pause instead of
// starting their routine again.
constexpr std::array kRows{
    Row{c::kCantContinue,
        Names::kNone,
        {},
        {},
        false,
        {Show::kCantContinueCleared, Next::kNormalExit},
        {Show::kCantContinueCleared, Next::kMainScreen},
        {Show::kCantContinueCleared, Next::kMainScreen}},
    Row{c::kDeviceTimeout,
        Names::kNone,
        {},
        {},
        false,
        {Show::kCantContinueTimeout, Next::kNormalExit},
        kReport,
        {Show::kTimeoutNotice, Next::kMainScreen}},
    Row{c::kDeviceFault,
        Names::kNone,
        {},
        {},
        false,
        {Show::kCantContinueFaultPrompt, Next::kFaultContinuation},
        kReport,
        {Show::kFaultPrompt, Next::kRetry}},
    Row{c::kOutOfPaper,
        Names::kNone,
        {},
        {},
        false,
        {Show::kCantContinueFaultPrompt, Next::kFaultContinuation},
        kReport,
        {Show::kFaultPrompt, Next::kRetry}},
    file_row(c::kBadFileNumber, " BAD FILE NUMBER ", false),
    Row{c::kFileNotFound,
        Names::kDriveAndFile,
        " FILE NOT FOUND ON DISK",
        " FILE NOT FOUND ON DISK ",
        false,
        {Show::kFileMessage, Next::kAnyKeyNotice},
        {Show::kFileMessage, Next::kMainScreenPaused},
        {Show::kFileMessage, Next::kMainScreenPaused}},
    file_row(c::kBadFileMode, " BAD FILE MODE ", false),
    file_row(c::kDeviceIo, " FILE FORMATION ERROR", false),
    file_row(c::kInputPastEnd, " INPUT PAST END - FILE FORMATION ERROR", false),
    file_row(c::kBadFileName, " BAD FILE NAME", false),
    file_row(c::kWriteProtected, " DISK WRITE PROTECTED", true),
    file_row(c::kBadDisk, " BAD DISK", true),
    file_row(c::kPathFileAccess, " PATH / FILE ACCESS ERROR ", false),
    file_row(c::kPathNotFound, " PATH NOT FOUND ", false),
    file_row(c::kDriveNotReady, " DISK DRIVE NOT READY", true, Names::kDrive),
};

// The 0 is only a filler that the search never compares; the real code must come from the failure
// itself.
constexpr Row kOtherCodes{0, Names::kNone, {}, {}, false, kReport, kReport, kReport};

}  // namespace

const Row& row_for(int failure_code) {
  const auto found = std::find_if(kRows.begin(), kRows.end(), [failure_code](const Row& row) {
    return row.code == failure_code;
  });
  return found == kRows.end() ? kOtherCodes : *found;
}

}  // namespace frame::recovery_table
