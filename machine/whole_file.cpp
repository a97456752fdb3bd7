#include "machine/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace machine
