/*
 * The constructor opens either a temporary file in the target's folder or, for a device or pipe,
 * the target itself; write() fills that descriptor, and commit() syncs, closes and renames in that
 * order. The first error is kept in problem_, which stops later writes and the rename, so a caller
 * may check once at the end. Temporary names also stand in a process-wide table of atomics, from
 * which a signal handler can unlink them.
 */
#include "machine/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace machine {

namespace {

// The new files not yet committed, for remove_unfinished: fixed places a signal handler can
// read without taking a lock or allocating.
constexpr std::size_t kMostUnfinished = 64;
std::array<std::atomic<const char*>, kMostUnfinished> unfinished{};

}  // namespace

void WholeFile::remove_unfinished() {
  for (auto& place : unfinished)
    if (const char* name = place.load()) ::unlink(name);
}

// A slot is claimed only while it holds null, so two threads cannot take the same one. With all 64
// taken the name goes unlisted, and only the destructor removes that file. The slot points into
// temporary_, so the string must not change while listed.
void WholeFile::keep_in_sight() {
  for (auto& place : unfinished) {
    const char* none = nullptr;
    if (place.compare_exchange_strong(none, temporary_.c_str())) return;
  }
}

void WholeFile::out_of_sight() {
  for (auto& place : unfinished) {
    // A failed exchange overwrites mine, so it is set again for each slot.
    const char* mine = temporary_.c_str();
    if (place.compare_exchange_strong(mine, nullptr)) return;
  }
}

WholeFile::WholeFile(std::filesystem::path file) : file_(std::move(file)) {
  struct stat existing {};
  if (::stat(file_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
      !S_ISDIR(existing.st_mode)) {
    descriptor_ = ::open(file_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0) fail(errno);
    return;
  }
  const auto folder = file_.parent_path();
  // The same folder keeps both names on one file system, as rename needs: "lists/A.CSV" gives
  // "lists/.A.CSV.XXXXXX".
  temporary_ = ((folder.empty() ? std::filesystem::path(".") : folder) /
                ("." + file_.filename().string() + ".XXXXXX"))
                   .string();
  descriptor_ = ::mkstemp(temporary_.data());
  if (descriptor_ < 0) {
    temporary_.clear();
    fail(errno);
    return;
  }
  keep_in_sight();
  // mkstemp makes the file for its owner alone; the new file gets the modes a plain one would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A umask of 022 gives 0644.
  if (::fchmod(descriptor_, 0666 & ~mask) != 0) fail(errno);
}

WholeFile::~WholeFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    out_of_sight();
  }
}

void WholeFile::fail(int error_number) {
  if (!problem_.empty()) return;
  problem_ = std::strerror(error_number);
  error_number_ = error_number;
}

bool WholeFile::write(std::string_view bytes) {
  while (problem_.empty() && !bytes.empty()) {
    // A write may take only some of the bytes, so the loop goes on with the rest; a count of 0 is
    // treated as a full disk, which ends the loop.
    const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) fail(errno);
    if (count == 0) fail(ENOSPC);
    if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return problem_.empty();
}

bool WholeFile::commit() {
  if (descriptor_ < 0) return false;
  const bool in_place = temporary_.empty();
  // The new contents are on the disk before they take the old file's place.
  if (!in_place && problem_.empty() && ::fsync(descriptor_) != 0) fail(errno);
  if (::close(descriptor_) != 0) fail(errno);
  descriptor_ = -1;
  if (in_place) return problem_.empty();
  if (problem_.empty() && ::rename(temporary_.c_str(), file_.c_str()) != 0) fail(errno);
  if (!problem_.empty()) return false;
  // Unlisted before the clear, because the slot is found by the address of temporary_'s text.
  out_of_sight();
  temporary_.clear();
  return true;
}

bool write_whole_file(const std::filesystem::path& file, std::string_view bytes) {
  bool done = false;
  int error_number = 0;
  {
    WholeFile whole(file);
    done = whole.write(bytes) && whole.commit();
    error_number = whole.error_number();
  }
  // Set after the block, since the destructor's close and unlink can change errno.
  if (!done) errno = error_number;
  return done;
}

std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file) {
  constexpr int kMostCopies = 1000;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    std::filesystem::path aside = file;
    aside += copy == 1 ? ".bad" : ".bad" + std::to_string(copy);
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL) return std::nullopt;
    // A file system that cannot refuse to replace: a name seen free is taken at once.
    std::error_code error;
    if (std::filesystem::exists(aside, error) || error) continue;
    if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
    return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

}  // namespace machine
