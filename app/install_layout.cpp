#include "app/install_layout.h"

namespace app {

std::filesystem::path executable_folder() {
  std::error_code ec;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return executable.parent_path();
}

std::filesystem::path package_data_folder() {
  const auto folder = executable_folder();
  if (folder.empty()) return {};
  return (folder / ".." / "share" / "quillsender").lexically_normal();
}

std::filesystem::path sample_folder() {
  const auto data = package_data_folder();
  return data.empty() ? data : data / "samples";
}

}  // namespace app
