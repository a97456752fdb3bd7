// Finding DOS names in host folders.
#include "machine/dos_folders.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "machine/dos.h"
#include "machine/dos_names.h"

namespace fs = std::filesystem;

namespace machine {
namespace {

constexpr char kLevelSeparator = '\\';

// The entry of the folder whose name, as DOS shows it, equals the DOS name without regard to
// case. Of several that differ only in case, the upper-case one wins, else the first in name
// order.
int find_entry(const fs::path& folder, std::string_view name, fs::path& found, bool& exists) {
  const std::string wanted = dos_upper(name);
  const std::string wanted_on_host = host_name_of(wanted);
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return failure_code_for(error);
  exists = false;
  std::string best;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) return failure_code_for(error);
    const std::string entry_name = entries->path().filename().string();
    if (dos_upper(dos_name_of_host(entry_name)) != wanted) continue;
    if (entry_name == wanted_on_host) {
      best = entry_name;
      exists = true;
      break;
    }
    if (!exists || entry_name < best) best = entry_name;
    exists = true;
  }
  if (error) return failure_code_for(error);
  if (exists) found = folder / best;
  return 0;
}

}  // namespace

int failure_code_for(const std::error_code& error) {
  // Host errors of the file system carry the host's error number on this platform.
  return failure_code_for_errno(error.value());
}

bool stays_inside(const fs::path& root, const fs::path& path) {
  std::error_code error;
  const fs::path real_root = fs::canonical(root, error);
  if (error) return false;
  const fs::path real_path = fs::canonical(path, error);
  if (error) return false;
  return std::mismatch(real_root.begin(), real_root.end(), real_path.begin(), real_path.end())
             .first == real_root.end();
}

namespace {

// The levels of a directory: "CLUB\2027" is the folder 2027 in the folder CLUB. False when a
// level is no DOS name, an empty one (a leading, doubled or trailing "\") included.
bool split_levels(std::string_view directory, std::vector<std::string_view>& levels) {
  levels.clear();
  for (std::size_t start = 0; start < directory.size();) {
    std::size_t end = directory.find(kLevelSeparator, start);
    if (end == std::string_view::npos) end = directory.size();
    const std::string_view level = directory.substr(start, end - start);
    if (!is_valid_dos_name(level) || end + 1 == directory.size()) return false;
    levels.push_back(level);
    start = end + 1;
  }
  return true;
}

}  // namespace

bool is_valid_dos_directory(std::string_view directory) {
  std::vector<std::string_view> levels;
  return split_levels(directory, levels);
}

namespace {

// The host folder of one level in a folder of the drive: exists is false when no entry has its
// name, is_folder false when the entry is a file.
int find_level(const fs::path& root, const fs::path& folder, std::string_view level,
               fs::path& found, bool& exists, bool& is_folder) {
  if (const int failure = find_entry(folder, level, found, exists)) return failure;
  std::error_code error;
  is_folder = exists && fs::is_directory(found, error);
  if (is_folder && !stays_inside(root, found)) return code::kPathFileAccess;
  return 0;
}

// Goes down the levels of the directory from the drive's folder. At each level `step` is given
// the folder reached so far, the level's name, its host path (when it is there) and whether it
// is there and is a folder; it returns 0 to go on into that path, or a failure code.
template <typename Step>
int walk_levels(const fs::path& root, std::string_view directory, fs::path& folder, Step&& step) {
  std::vector<std::string_view> levels;
  if (!split_levels(directory, levels)) return code::kPathNotFound;
  fs::path found = root;
  for (const std::string_view level : levels) {
    fs::path next;
    bool exists = false;
    bool is_folder = false;
    if (const int failure = find_level(root, found, level, next, exists, is_folder)) return failure;
    if (const int failure = step(found, level, next, exists, is_folder)) return failure;
    found = std::move(next);
  }
  folder = found;
  return 0;
}

}  // namespace

int find_directory(const fs::path& root, std::string_view directory, fs::path& folder,
                   std::string* in_the_way) {
  return walk_levels(
      root, directory, folder,
      [&](const fs::path&, std::string_view level, fs::path&, bool exists, bool is_folder) {
        if (exists && !is_folder && in_the_way != nullptr) *in_the_way = dos_upper(level);
        return is_folder ? 0 : code::kPathNotFound;
      });
}

int make_directories(const fs::path& root, std::string_view directory, int fault,
                     std::string* in_the_way) {
  fs::path made;
  return walk_levels(root, directory, made,
                     [&](const fs::path& found, std::string_view level, fs::path& next, bool exists,
                         bool is_folder) {
                       if (exists && !is_folder) {
                         if (in_the_way != nullptr) *in_the_way = dos_upper(level);
                         return code::kPathFileAccess;
                       }
                       if (exists) return 0;
                       // A full disk has no room for another directory either.
                       if (fault == code::kWriteProtected || fault == code::kDiskFull) return fault;
                       if (is_read_only(found)) return code::kWriteProtected;
                       next = found / host_name_of(dos_upper(level));
                       std::error_code error;
                       if (!fs::create_directory(next, error) && error)
                         return failure_code_for(error);
                       return 0;
                     });
}

bool is_read_only(const fs::path& folder) {
  return ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

int find_file(const fs::path& root, const fs::path& folder, std::string_view name,
              HostPlace& place) {
  if (!is_valid_dos_name(name)) return code::kBadFileName;
  place = HostPlace{folder, {}, false, false};
  if (const int failure = find_entry(folder, name, place.file, place.exists)) return failure;
  if (!place.exists) {
    place.file = folder / host_name_of(dos_upper(name));
    return 0;
  }
  if (!stays_inside(root, place.file)) return code::kPathFileAccess;
  std::error_code error;
  place.is_regular_file = fs::is_regular_file(place.file, error);
  return 0;
}

}  // namespace machine
