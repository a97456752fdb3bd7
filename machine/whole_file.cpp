#include "machine/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace machine {

bool write_whole_file(const std::filesystem::path& file, std::string_view bytes) {
  std::string temporary =
      (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return false;
  // mkstemp makes the file for its owner alone; the new file gets the modes a plain one would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool written = ::fchmod(descriptor, 0666 & ~mask) == 0;
  while (written && !bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0)
      written = false;
    else
      bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  // The new contents are on the disk before they take the old file's place.
  if (written && ::fsync(descriptor) != 0) written = false;
  if (::close(descriptor) != 0) written = false;
  if (written && ::rename(temporary.c_str(), file.c_str()) == 0) return true;
  const int why = errno;
  ::unlink(temporary.c_str());
  errno = why;
  return false;
}

std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file) {
  constexpr int kMostCopies = 1000;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    std::filesystem::path aside = file;
    aside += copy == 1 ? ".bad" : ".bad" + std::to_string(copy);
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL) return std::nullopt;
    // A file system that cannot refuse to replace: a name seen free is taken at once.
    std::error_code error;
    if (std::filesystem::exists(aside, error) || error) continue;
    if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
    return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

}  // namespace machine
