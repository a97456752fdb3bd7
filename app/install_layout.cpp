/*
 * Derives the package's paths from the link /proc/self/exe, so the working directory plays no
 * part; an empty folder means it was not found.
 */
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
  // The ".." is folded as text: /usr/bin gives /usr/share/quillsender.
  return (folder / ".." / "share" / "quillsender").lexically_normal();
}

std::filesystem::path sample_folder() {
  const auto data = package_data_folder();
  return data.empty() ? data : data / "samples";
}

std::filesystem::path command_line_description() {
  const auto folder = executable_folder();
  if (!folder.empty()) {
    const auto installed =
        (folder / QS_DOC_DIR_FROM_BIN / "docs" / "machine-cli.md").lexically_normal();
    std::error_code ignored;
    // An error counts as absent; the fallback is returned without a check that it exists.
    if (std::filesystem::is_regular_file(installed, ignored)) return installed;
  }
  return std::filesystem::path(QS_SOURCE_DIR) / "docs" / "machine-cli.md";
}

}  // namespace app
