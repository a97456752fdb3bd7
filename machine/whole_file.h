// Host files the package writes whole (the kept block, the settings, an exported list): the new
// contents go to a file beside the old one and take its place only once they are complete, so
// that a full disk or a killed run never leaves a file cut off.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace machine {

// True when the file holds exactly the bytes; false leaves any earlier file as it was, and errno
// says why.
bool write_whole_file(const std::filesystem::path& file, std::string_view bytes);

// Moves a file the package cannot use out of the way, whole, so that nothing written later takes
// its place: FILE.bad, or FILE.bad2, FILE.bad3 ... where that is taken; no file is replaced.
// Returns the new name, or nothing when it could not be moved (errno says why).
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file);

}  // namespace machine
