#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {
namespace {

// Writes all the bytes to the open descriptor and closes it; the host's reason on failure.
std::string write_all(int descriptor, const std::string& bytes, bool to_disk) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const std::string why = std::strerror(errno);
      ::close(descriptor);
      return why;
    }
    written += static_cast<std::size_t>(count);
  }
  if (to_disk && ::fsync(descriptor) != 0) {
    const std::string why = std::strerror(errno);
    ::close(descriptor);
    return why;
  }
  if (::close(descriptor) != 0) return std::strerror(errno);
  return {};
}

std::string write_in_place(const std::filesystem::path& path, const std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return std::strerror(errno);
  return write_all(descriptor, bytes, false);
}

}  // namespace

std::string write_output_file(const std::filesystem::path& path, const std::string& bytes) {
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return write_in_place(path, bytes);

  // The new bytes go to a file of their own beside it, which then takes the file's name.
  std::filesystem::path temporary = path;
  temporary.replace_filename("." + path.filename().string() + ".part-" +
                             std::to_string(::getpid()));
  const int descriptor =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
  // A folder where no new file can be made (only the file itself may be written): in place.
  if (descriptor < 0) return write_in_place(path, bytes);
  if (exists) ::fchmod(descriptor, existing.st_mode & 07777);
  if (std::string why = write_all(descriptor, bytes, true); !why.empty()) {
    std::remove(temporary.c_str());
    return why;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temporary.c_str());
    return why;
  }
  return {};
}

}  // namespace app
