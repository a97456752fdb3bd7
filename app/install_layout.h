// Where the package's own files stand, found from the running executable: it is in PREFIX/bin
// when installed (PREFIX/app in the build tree, which is laid out the same way one level down),
// and its data is in PREFIX/share/quillsender. Neither an installed package nor a build ever
// reads the source tree for them.
#pragma once

#include <filesystem>

namespace app {

// The folder of the running executable (symbolic links followed); empty when the host cannot
// say.
std::filesystem::path executable_folder();
// ../share/quillsender from the executable's folder; empty when the executable is not found.
std::filesystem::path package_data_folder();
// The files the first run copies into a new data folder: package_data_folder()/samples.
std::filesystem::path sample_folder();
// Where the command line is described: the copy installed with the package
// (../share/doc/quillsender/docs/machine-cli.md from the executable's folder) when it is there,
// else the one in the source's docs/ folder, for a build run where it was built.
std::filesystem::path command_line_description();

}  // namespace app
