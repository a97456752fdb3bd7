// The files the machine writes at stop (--block-out, --screen, --log).
#pragma once

#include <filesystem>
#include <string>

namespace app {

// Writes the bytes as the file at path; on failure returns the host's reason (a full disk, a name
// it refuses), else the empty text. A file is written whole or not at all, as every file the
// package keeps (a failed write leaves an earlier one as it was); a device or a pipe (standard
// output, /dev/null) is written in place.
std::string write_output_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace app
