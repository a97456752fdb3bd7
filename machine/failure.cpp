// What the failure codes mean, in the machine's messages and on the package's screens.
#include "machine/failure.h"

#include <algorithm>
#include <array>
#include <string>

namespace machine {
namespace {

// Each code: its meaning in the machine's own messages (standard error, logs), and its cause as a
// user is told it on the package's screens, in one line.
struct CodeText {
  int code;
  std::string_view meaning;
  std::string_view cause;
};

constexpr auto kTexts = std::to_array<CodeText>({
    {code::kIllegalFunctionCall, "illegal function call", "THE STEP CANNOT BE DONE"},
    {code::kCantContinue, "can't continue", "THE STEP CANNOT GO ON"},
    {code::kDeviceTimeout, "device timeout", "THE PRINTER DOES NOT ANSWER"},
    {code::kDeviceFault, "device fault", "THE PRINTER REPORTS A FAULT"},
    {code::kOutOfPaper, "out of paper", "THE PRINTER IS OUT OF PAPER"},
    {code::kBadFileNumber, "bad file number", "THE FILE IS NOT OPEN"},
    {code::kFileNotFound, "file not found", "IT IS NOT THERE"},
    {code::kBadFileMode, "bad file mode", "THE FILE IS NOT OPEN FOR THAT"},
    {code::kDeviceIo, "device I/O error", "THE DISK CANNOT BE READ OR WRITTEN"},
    {code::kDiskFull, "disk full", "THE DISK IS FULL"},
    {code::kInputPastEnd, "input past end", "THE FILE ENDS TOO SOON"},
    {code::kBadFileName, "bad file name", "THE NAME IS NO DOS NAME"},
    {code::kTooManyFiles, "too many files", "TOO MANY FILES ARE OPEN"},
    {code::kWriteProtected, "permission denied / write protected", "THE DISK IS WRITE-PROTECTED"},
    {code::kDriveNotReady, "disk not ready", "THE DRIVE IS NOT READY"},
    {code::kBadDisk, "disk media error", "THE DISK IS DAMAGED"},
    {code::kPathFileAccess, "path/file access error", "ACCESS IS REFUSED"},
    {code::kPathNotFound, "path not found", "A DIRECTORY ON THE WAY IS NOT THERE"},
});

const CodeText* find_text(int failure_code) {
  const auto* found = std::find_if(kTexts.begin(), kTexts.end(),
                                   [&](const CodeText& text) { return text.code == failure_code; });
  return found != kTexts.end() ? found : nullptr;
}

}  // namespace

std::string_view failure_meaning(int failure_code) {
  const CodeText* text = find_text(failure_code);
  return text != nullptr ? text->meaning : "unprintable error";
}

std::string failure_cause(int failure_code) {
  const CodeText* text = find_text(failure_code);
  return text != nullptr ? std::string(text->cause)
                         : "THE DISK REPORTS ERROR " + std::to_string(failure_code);
}

}  // namespace machine
