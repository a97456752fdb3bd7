// The common block: 48 ordered text slots handed from program to program.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace machine {

inline constexpr int kSlots = 48;

class CommonBlock {
 public:
  // Slots are numbered 1 to 48.
  const std::string& operator[](int slot) const { return slots_.at(slot - 1); }
  std::string& operator[](int slot) { return slots_.at(slot - 1); }
  bool operator==(const CommonBlock&) const = default;

 private:
  std::array<std::string, kSlots> slots_;
};

// A problem with one of the machine's own input files, naming the line.
struct InputError {
  int line = 0;  // 0 when the problem is the file as a whole
  std::string message;
};

// The block file: 48 lines, line k holding slot k, bytes escaped as in the event log.
std::string write_block_file(const CommonBlock& block);
// Returns the block, or the first problem with its line.
bool read_block_file(std::string_view text, CommonBlock& block, InputError& error);

}  // namespace machine
