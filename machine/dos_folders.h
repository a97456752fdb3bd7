// Where a DOS name lies in a drive's host folder: names matched without regard to case, and
// nothing outside the drive's folder reachable.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace machine {

// A data file's host place: its folder, and its file when one of its name is there, else the
// path under which a new file of the name is created (upper case, in UTF-8).
struct HostPlace {
  std::filesystem::path folder;
  std::filesystem::path file;
  bool exists = false;
  bool is_regular_file = false;
};

// The host folder of a directory below the drive's root ("" for the root; levels separated by
// "\", each a DOS name: "CLUB\2027"). Each returns 0 or a failure code: 76 for a directory with
// a level that is no valid DOS name or is not there, 75 for one that leads outside the drive's
// folder, or the host error's code. Where a level is a file, `in_the_way` (when given) gets its
// name.
int find_directory(const std::filesystem::path& root, std::string_view directory,
                   std::filesystem::path& folder, std::string* in_the_way = nullptr);
// Makes every level of the directory that is not there yet; 0 or a failure code: 76 for a
// level that is no valid DOS name, 75 for one that is a file (named in `in_the_way`), the
// drive's fault where it is write-protected (70) or full (61), or the host error's code.
int make_directories(const std::filesystem::path& root, std::string_view directory, int fault,
                     std::string* in_the_way = nullptr);

// Whether the host lets nobody write in the folder (a read-only folder or file system): a disk
// with its write-protect tab set.
bool is_read_only(const std::filesystem::path& folder);

// The place of a file name in a folder of the drive: 64 for a name DOS refuses, 75 for one that
// leads outside the drive's folder.
int find_file(const std::filesystem::path& root, const std::filesystem::path& folder,
              std::string_view name, HostPlace& place);

// Whether a host path, with every link in it followed, stays inside the drive's folder. A link
// that leads nowhere does not.
bool stays_inside(const std::filesystem::path& root, const std::filesystem::path& path);

// The failure code of a host error.
int failure_code_for(const std::error_code& error);

}  // namespace machine
