/*
 * Reads a host file whole into memory as raw bytes, and turns a failure into a phrase that can end
 * a message.
 */
#include "app/input_file.h"

#include <fstream>
#include <sstream>

namespace app {

InputFile read_file(const std::filesystem::path& path) {
  std::error_code ignored;
  // An error while asking counts as no folder; the open below then decides.
  if (std::filesystem::is_directory(path, ignored)) return {std::nullopt, "it is a folder"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "it cannot be opened"};
  auto bytes = read_whole(in);
  if (!bytes) return {std::nullopt, "it cannot be read"};
  return {std::move(bytes), {}};
}

std::optional<std::string> read_whole(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace app
