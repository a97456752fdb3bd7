/*
 * Takes a block in from its file once and writes it back on request, telling failures in words. A
 * file that is there but cannot be read or parsed is moved aside before a new one may replace it.
 * Where that is impossible, left_in_place_ stays set and each later keep refuses to write. Only
 * take_once sets that flag, so it has to run before the first keep.
 */
#include "machine/kept_block.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "machine/failure.h"
#include "machine/whole_file.h"

namespace machine {
namespace {

namespace fs = std::filesystem;

// A fault that fails every use of the disk, reading included.
bool fails_reading(int fault) {
  // A full or write-protected disk can still be read, so those faults do not stop take_once here.
  return fault == code::kDriveNotReady || fault == code::kBadDisk;
}

std::string words_for(KeptBlock::Found in_place) {
  return in_place == KeptBlock::Found::kFolder ? "it is a folder" : "it is not a file";
}

}  // namespace

std::optional<KeptBlock::Found> KeptBlock::not_a_file() const {
  std::error_code error;
  const fs::file_status status = fs::status(file_, error);
  // No value also covers a missing file and a status that could not be had, so callers must still
  // handle both.
  if (error || !fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
  return fs::is_directory(status) ? Found::kFolder : Found::kNotAFile;
}

std::optional<KeptBlock::Taking> KeptBlock::take_once(CommonBlock& block) {
  // Set before any reading, so an attempt that fails is not repeated either.
  if (taken_) return std::nullopt;
  taken_ = true;
  if (fails_reading(fault())) {
    left_in_place_ = true;
    return Taking{Found::kUnreadable, {}, std::string(failure_meaning(fault()))};
  }
  // left_in_place_ stays unset here: keep looks again each time and can write once the folder is
  // gone.
  if (const auto in_place = not_a_file()) return Taking{*in_place, {}, words_for(*in_place)};
  std::error_code error;
  if (!fs::exists(file_, error) && !error) return Taking{Found::kMissing, {}, {}};

  Taking taking{Found::kDamaged, {}, "it is not a block file"};
  // Cleared so that an older error is not given as the reason when the stream fails without
  // setting errno.
  errno = 0;
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (error) {
    taking = {Found::kUnreadable, {}, error.message()};
  } else if (!in || in.bad()) {
    taking = {Found::kUnreadable, {}, errno != 0 ? std::strerror(errno) : "it cannot be read"};
  } else {
    // Parsed into a block of its own, so the caller's block is untouched unless the whole file is
    // good.
    CommonBlock read;
    InputError problem;
    if (read_block_file(text.str(), read, problem)) {
      block = read;
      return Taking{Found::kRead, {}, {}};
    }
    if (problem.line > 0) taking.why += " (line " + std::to_string(problem.line) + ")";
  }
  // What the user typed is in there: it goes aside whole before any block is written; on a
  // write-protected disk it stays where it is.
  if (fault() == code::kWriteProtected) {
    taking.why += "; it cannot be moved aside: " + std::string(failure_meaning(fault()));
    left_in_place_ = true;
  } else if (const auto aside = move_aside(file_)) {
    taking.moved_to = *aside;
  } else {
    taking.why += "; it cannot be moved aside: " + std::string(std::strerror(errno));
    left_in_place_ = true;
  }
  return taking;
}

std::optional<std::string> KeptBlock::keep(const CommonBlock& block) {
  // Without this, a successful write would return the failure of an earlier one.
  last_failure_.reset();
  // Every fault of the drive fails a write: full, write-protected, not ready, bad.
  if (const int code = fault(); code != 0) {
    last_failure_ = std::string(failure_meaning(code));
  } else if (left_in_place_) {
    last_failure_ = "the file that could not be read is still in its place";
  } else if (const auto in_place = not_a_file()) {
    last_failure_ = words_for(*in_place);
  } else {
    errno = 0;
    if (!write_whole_file(file_, write_block_file(block)))
      last_failure_ = errno != 0 ? std::strerror(errno) : "it could not be written whole";
  }
  return last_failure_;
}

}  // namespace machine
