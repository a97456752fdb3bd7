// Host files that the command line names for reading.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace app {

// The bytes of an input file, or why it cannot be read.
struct InputFile {
  std::optional<std::string> bytes;
  std::string why;
};

InputFile read_file(const std::filesystem::path& path);
// Everything left in the stream; nothing when it cannot be read.
std::optional<std::string> read_whole(std::istream& in);

}  // namespace app
