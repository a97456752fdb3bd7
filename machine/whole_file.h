// Host files the package writes whole (the kept block, the settings, an exported list): the new
// contents go to a file beside the old one and take its place only once they are complete, so
// that a full disk or a killed run never leaves a file cut off.
#pragma once

#include <filesystem>
#include <string_view>

namespace machine {

// True when the file holds exactly the bytes; false leaves any earlier file as it was.
bool write_whole_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace machine
