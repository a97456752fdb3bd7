// Runs NOTEEDIT as MAILER would start it: a block with the data drive C and a folder behind the
// drive that a test can keep across runs; helpers to read what a user sees.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "machine/block.h"
#include "machine/colour.h"
#include "tests/support/harness.h"

namespace machine {
// A block in a failed comparison: its slots that are set, by number.
inline void PrintTo(const CommonBlock& block, std::ostream* out) {
  for (int slot = 1; slot <= kSlots; ++slot)
    if (!block[slot].empty()) *out << "\n  slot " << slot << ": \"" << block[slot] << "\"";
}
}  // namespace machine

namespace noteedit_test {

inline constexpr int kLines = 13;
inline constexpr int kFirstLineSlot = 18;
inline constexpr machine::Colour kHighlight{0, 15};
inline constexpr machine::Colour kMenuItem{15, 1};
inline constexpr machine::Colour kLineColour{15, 0};

inline const std::string kMenuScreen = "cmd ~X:S=POSTMENU/";
inline const std::string kEntryScreen = "cmd ~X:S=MESSAGE/";
inline const std::string kLoadScreen = "cmd ~X:S=LOAD/";
inline const std::string kSaveScreen = "cmd ~X:S=SAVE/";
inline const std::string kQuestion = "     ARE THE ABOVE ENTERIES CORRECT..? ..Y OR N..?     ";
inline const std::string kDots = std::string(60, '.');

// Keys from the menu, item 1 highlighted, to each work flow.
inline const std::string kToEntry = "<Enter>";
inline const std::string kToLoad = "<Down><Enter>";
inline const std::string kToSave = "<Down><Down><Enter>";
inline const std::string kHandBack = "<Up><Enter>";

inline std::string repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

inline std::string& line(machine::CommonBlock& block, int n) {
  return block[kFirstLineSlot + n - 1];
}
inline const std::string& line(const machine::CommonBlock& block, int n) {
  return block[kFirstLineSlot + n - 1];
}

inline std::array<std::string, kLines> lines_of(const machine::CommonBlock& block) {
  std::array<std::string, kLines> lines;
  for (int n = 1; n <= kLines; ++n) lines[n - 1] = line(block, n);
  return lines;
}

// A block as MAILER hands it on: drive C, the directory, the message lines given.
inline machine::CommonBlock block_with(std::vector<std::string> message = {},
                                       std::string directory = "") {
  machine::CommonBlock block;
  block[1] = "C";
  block[2] = std::move(directory);
  for (std::size_t i = 0; i < message.size(); ++i)
    line(block, static_cast<int>(i) + 1) = message[i];
  return block;
}

// OLD1 to OLD13, the flags "YES" and "NO".
inline machine::CommonBlock block_with_old_message() {
  std::vector<std::string> message;
  for (int n = 1; n <= kLines; ++n) message.push_back("OLD" + std::to_string(n));
  machine::CommonBlock block = block_with(message);
  block[16] = "YES";
  block[17] = "NO";
  return block;
}

// One drive folder for a test, used by every run the test makes.
struct Disk : qs_test::Disk {
  Disk() : qs_test::Disk("NOTEEDIT") {}
};

// The menu item (1 to 4) shown highlighted, 0 when none is or more than one is.
inline int highlighted_item(const qs_test::RunResult& result) {
  int found = 0;
  for (int item = 1; item <= 4; ++item) {
    const int row = 6 + 2 * item;
    bool lit = true;
    for (int column = 31; column <= 63; ++column)
      lit = lit && result.colour(row, column) == kHighlight;
    if (!lit) continue;
    if (found != 0) return 0;
    found = item;
  }
  return found;
}

// The log lines from the last one equal to `from` on (the whole log when there is none).
inline std::vector<std::string> log_since_last(const qs_test::RunResult& result,
                                               const std::string& from) {
  auto start = result.log.begin();
  for (auto it = result.log.begin(); it != result.log.end(); ++it)
    if (*it == from) start = it;
  return {start, result.log.end()};
}

inline int count_starting(const qs_test::RunResult& result, const std::string& prefix) {
  return static_cast<int>(result.logged_starting(prefix).size());
}

}  // namespace noteedit_test
