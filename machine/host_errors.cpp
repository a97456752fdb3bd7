// How the host's error numbers read as the machine's failure codes: one table for every device.
#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "machine/dos.h"

namespace machine {
namespace {

constexpr auto kCodeOfErrno = std::to_array<std::pair<int, int>>({
    {ENOENT, code::kFileNotFound},
    {ENOTDIR, code::kPathNotFound},
    {EACCES, code::kPathFileAccess},
    {EPERM, code::kPathFileAccess},
    {EROFS, code::kWriteProtected},
    {ENOSPC, code::kDiskFull},
    {EMFILE, code::kTooManyFiles},
    {ENFILE, code::kTooManyFiles},
    {ENAMETOOLONG, code::kBadFileName},
    {EIO, code::kDeviceIo},
});

}  // namespace

int failure_code_for_errno(int error_number) {
  const auto* found = std::find_if(kCodeOfErrno.begin(), kCodeOfErrno.end(),
                                   [&](const auto& entry) { return entry.first == error_number; });
  return found != kCodeOfErrno.end() ? found->second : code::kDeviceIo;
}

}  // namespace machine
