// The common block kept on the host between runs of the package: one block file, so that the
// data path, the count display switch, the header and the message a user typed are there the
// next time the package starts.
#pragma once

#include <filesystem>
#include <optional>

#include "machine/block.h"

namespace machine {

class KeptBlock {
 public:
  explicit KeptBlock(std::filesystem::path file) : file_(std::move(file)) {}

  // What the first reading found.
  enum class Found { kRead, kMissing, kDamaged };

  // On the first call, reads the kept block into `block` and says what it found (a missing or
  // damaged file leaves `block` as it is); every later call returns nothing and reads nothing.
  std::optional<Found> take_once(CommonBlock& block);
  // Writes the block in the block file format; the new file replaces the old in one step, so a
  // write cut short never leaves a damaged file. False when it could not be written.
  bool keep(const CommonBlock& block) const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool taken_ = false;
};

}  // namespace machine
