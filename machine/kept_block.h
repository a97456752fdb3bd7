// The common block kept on the host between runs of the package: one block file, so that the
// data path, the count display switch, the header and the message a user typed are there the
// next time the package starts. A file that cannot be read is moved aside whole, never written
// over.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "machine/block.h"

namespace machine {

class KeptBlock {
 public:
  // `drive_fault` gives the failure code set on the drive whose folder holds the file (0: none):
  // a full, write-protected, not ready or bad disk fails the file's reading and writing too.
  KeptBlock(std::filesystem::path file, std::function<int()> drive_fault = {})
      : file_(std::move(file)), drive_fault_(std::move(drive_fault)) {}

  // What the first reading found.
  enum class Found {
    kRead,
    kMissing,
    kDamaged,     // read, but not a block file
    kUnreadable,  // there, but it could not be read
    kFolder,      // a folder stands in its place
    kNotAFile,    // some other thing that is no file stands in its place
  };
  struct Taking {
    Found found = Found::kMissing;
    // Where a damaged or unreadable file was moved, whole; empty when it could not be moved, in
    // which case it stays where it is and no block is written over it in this run.
    std::filesystem::path moved_to;
    std::string why;  // in the host's words: why it could not be read, used or moved
  };

  // On the first call, reads the kept block into `block` and says what it found (anything but a
  // block read leaves `block` as it is); every later call returns nothing and reads nothing.
  std::optional<Taking> take_once(CommonBlock& block);
  // Writes the block in the block file format; the new file replaces the old in one step, so a
  // write cut short never leaves a damaged file. Returns why it could not be written, in the
  // host's words, or nothing when it was.
  std::optional<std::string> keep(const CommonBlock& block);
  // What the last keep() gave.
  const std::optional<std::string>& last_failure() const { return last_failure_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  // What stands in the file's place when it is no file: kFolder or kNotAFile.
  std::optional<Found> not_a_file() const;
  int fault() const { return drive_fault_ ? drive_fault_() : 0; }

  std::filesystem::path file_;
  std::function<int()> drive_fault_;
  bool taken_ = false;
  bool left_in_place_ = false;  // a file that could not be read nor moved aside
  std::optional<std::string> last_failure_;
};

}  // namespace machine
