// Meanings of the failure codes, for the machine's own messages.
#include "machine/failure.h"

#include <algorithm>
#include <array>
#include <utility>

namespace machine {
namespace {

constexpr auto kMeanings = std::to_array<std::pair<int, std::string_view>>({
    {code::kIllegalFunctionCall, "illegal function call"},
    {code::kCantContinue, "can't continue"},
    {code::kDeviceTimeout, "device timeout"},
    {code::kDeviceFault, "device fault"},
    {code::kOutOfPaper, "out of paper"},
    {code::kBadFileNumber, "bad file number"},
    {code::kFileNotFound, "file not found"},
    {code::kBadFileMode, "bad file mode"},
    {code::kDeviceIo, "device I/O error"},
    {code::kDiskFull, "disk full"},
    {code::kInputPastEnd, "input past end"},
    {code::kBadFileName, "bad file name"},
    {code::kTooManyFiles, "too many files"},
    {code::kWriteProtected, "permission denied / write protected"},
    {code::kDriveNotReady, "disk not ready"},
    {code::kBadDisk, "disk media error"},
    {code::kPathFileAccess, "path/file access error"},
    {code::kPathNotFound, "path not found"},
});

}  // namespace

std::string_view failure_meaning(int failure_code) {
  const auto* found = std::find_if(kMeanings.begin(), kMeanings.end(),
                                   [&](const auto& entry) { return entry.first == failure_code; });
  return found != kMeanings.end() ? found->second : "unprintable error";
}

}  // namespace machine
