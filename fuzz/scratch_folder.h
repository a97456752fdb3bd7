// A folder of the fuzz process under the system's temporary folder, emptied for every input and
// removed when the process ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace qs_fuzz {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("qs-fuzz-" + name + "-" + std::to_string(::getpid()))) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, there and empty.
  const std::filesystem::path& empty() const {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
    return path_;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace qs_fuzz
