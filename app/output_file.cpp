#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "machine/whole_file.h"

namespace app {
namespace {

// A device or a pipe takes the bytes as they come; there is no earlier file to keep.
std::string write_in_place(const std::filesystem::path& path, const std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (descriptor < 0) return std::strerror(errno);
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
  if (::close(descriptor) != 0) return std::strerror(errno);
  return {};
}

}  // namespace

std::string write_output_file(const std::filesystem::path& path, const std::string& bytes) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return write_in_place(path, bytes);
  errno = 0;
  if (machine::write_whole_file(path, bytes)) return {};
  return errno != 0 ? std::strerror(errno) : "the file could not be written whole";
}

}  // namespace app
