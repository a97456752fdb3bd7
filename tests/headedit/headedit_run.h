// Runs HEADEDIT as MAILER would start it: a block with the data drive C and a folder behind the
// drive that a test can keep across runs; helpers to read what a user sees.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "machine/block.h"
#include "machine/colour.h"
#include "tests/support/harness.h"

namespace headedit_test {

inline constexpr int kReturnSlot = 3;  // return-address lines 1 to 6: slots 3 to 8
inline constexpr int kPermitSlot = 9;  // permit stamp lines 1 to 4: slots 9 to 12
inline constexpr int kReturnFlag = 13;
inline constexpr int kPermitFlag = 14;
inline constexpr int kThirdFlag = 46;
inline constexpr int kJobSelector = 48;

inline constexpr machine::Colour kBase{14, 0};
inline constexpr machine::Colour kNormal{15, 0};
inline constexpr machine::Colour kHighlight{0, 15};
inline constexpr machine::Colour kThirdFlagColour{0, 7};

inline const std::string kMainScreen = "cmd ~X:S=HEADER/";
inline const std::string kEditingScreen = "cmd ~X:S=PERMIT/";
inline const std::string kQuestionBox = "cmd ~X:S=PRTMENU,(10,51),(14,80),(16,25)/";
inline const std::string kLoadScreen = "cmd ~X:S=LOADP/";
inline const std::string kSaveScreen = "cmd ~X:S=SAVEP/";
inline const std::string kExitBox = "cmd ~X:S=006,(1,1),(6,51),(12,15)/";
inline const std::string kRefusedTone = "tone 37 10";
inline const std::string kQuestionTone = "tone 40 20";
inline const std::string kErrorTone = "tone 37 50";

// Keys from the main screen, the bar on main item 1, to each work flow.
inline const std::string kEditTotal = "<Right><Enter>";
inline const std::string kEditReturn = "<Right><Down><Enter>";
inline const std::string kEditPermit = "<Right><Up><Enter>";
inline const std::string kToLoad = "<Down><Enter>";
inline const std::string kToSave = "<Down><Down><Enter>";
inline const std::string kLeave = "<Up><Enter>";

inline std::string repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

inline std::string& return_line(machine::CommonBlock& block, int n) {
  return block[kReturnSlot + n - 1];
}
inline std::string& permit_line(machine::CommonBlock& block, int n) {
  return block[kPermitSlot + n - 1];
}

// The ten header lines: return address 1 to 6, then permit stamp 1 to 4.
using Header = std::array<std::string, 10>;
inline Header header_of(const machine::CommonBlock& block) {
  Header header;
  for (int i = 0; i < 10; ++i) header[static_cast<std::size_t>(i)] = block[kReturnSlot + i];
  return header;
}

// A block as MAILER hands it on: drive C, the directory, job selector "1" (MAILRUN's, which
// HEADEDIT must hand back untouched), the header given.
inline machine::CommonBlock block_with(const Header& header = {}, std::string directory = "") {
  machine::CommonBlock block;
  block[1] = "C";
  block[2] = std::move(directory);
  block[kJobSelector] = "1";
  for (int i = 0; i < 10; ++i) block[kReturnSlot + i] = header[static_cast<std::size_t>(i)];
  return block;
}

// RET1 to RET6 and PMT1 to PMT4, both flags "YES", the third flag "NO".
inline const Header kOldHeader{"RET1", "RET2", "RET3", "RET4", "RET5",
                               "RET6", "PMT1", "PMT2", "PMT3", "PMT4"};
inline machine::CommonBlock block_with_old_header() {
  machine::CommonBlock block = block_with(kOldHeader);
  block[kReturnFlag] = "YES";
  block[kPermitFlag] = "YES";
  block[kThirdFlag] = "NO";
  return block;
}

// One drive folder for a test, used by every run the test makes.
struct Disk : qs_test::Disk {
  Disk() : qs_test::Disk("HEADEDIT") {}
};

inline qs_test::RunResult run_headedit(const std::string& keys,
                                       const machine::CommonBlock& block = block_with()) {
  return Disk().run(keys, block);
}

// Names a parameterised case by the `name` of its parameter.
struct CaseName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& test) const {
    return test.param.name;
  }
};

// The log from the last line equal to `line` on (all of it when there is none).
inline std::vector<std::string> log_after_last(const qs_test::RunResult& result,
                                               const std::string& line) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < result.log.size(); ++i)
    if (result.log[i] == line) from = i;
  return {result.log.begin() + static_cast<std::ptrdiff_t>(from), result.log.end()};
}

// Where the line stands in the log; -1 when it is not there.
inline int index_of(const qs_test::RunResult& result, const std::string& line, int from = 0) {
  for (std::size_t i = static_cast<std::size_t>(from); i < result.log.size(); ++i)
    if (result.log[i] == line) return static_cast<int>(i);
  return -1;
}

}  // namespace headedit_test
