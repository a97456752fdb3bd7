// MAILER keeps the common block in drive C's folder between runs of the package.
#include <gtest/gtest.h>

#include <filesystem>

#include "machine/block.h"
#include "tests/support/harness.h"

namespace {

using qs_test::RunSpec;

constexpr const char* kKeptFile = "quillsender.block";
constexpr const char* kToLeave = "<Up><Enter>";
constexpr const char* kToCount =
    "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>";
// From the count display item (the bar stays there): leave (below the printing item), or
// NOTEEDIT and back.
constexpr const char* kCountToLeave = "<Down><Down><Enter>";
constexpr const char* kCountToNoteeditAndBack = "<Up><Up><Up><Up><Enter><Up><Enter>";

class KeptBlockTest : public ::testing::Test {
 protected:
  qs_test::RunResult start(const std::string& keys, const machine::CommonBlock& block = {}) const {
    RunSpec request;
    request.keep_block = true;
    request.drives = {{'C', c_.path()}};
    request.block = block;
    request.keys = keys;
    return qs_test::run(request);
  }
  std::string notice(const qs_test::RunResult& result) const {
    std::string text = result.text(22, 8, 64);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  qs_test::TempDir c_;
};

TEST_F(KeptBlockTest, WhatTheUserLeftIsThereNextTime) {
  machine::CommonBlock typed;
  typed[1] = "C";
  typed[3] = "GARDEN CLUB, \"ROSES\"";
  typed[18] = "DEAR MEMBER \\ FRIEND";
  typed[30] = std::string("\x81\xfe", 2);
  const auto first = start(std::string(kToCount) + kCountToLeave, typed);
  EXPECT_EQ(notice(first), "");  // the screen is cleared when the user leaves
  ASSERT_TRUE(c_.exists(kKeptFile));

  const auto second = start("");
  EXPECT_EQ(notice(second), "");
  machine::CommonBlock expected = typed;
  expected[45] = "S";
  EXPECT_EQ(second.block, expected);
  EXPECT_EQ(second.text(17, 50, 3), "ON ");
}

// A program's hand-back keeps the block at once: a run that ends later in any way loses nothing.
TEST_F(KeptBlockTest, EveryHandBackKeepsTheBlock) {
  const auto first = start(std::string(kToCount) + kCountToNoteeditAndBack);
  EXPECT_EQ(first.exit_status, 3);
  machine::CommonBlock kept;
  machine::InputError error;
  ASSERT_TRUE(machine::read_block_file(c_.read(kKeptFile), kept, error)) << error.message;
  EXPECT_EQ(kept[45], "S");
  EXPECT_EQ(kept[16], "NO");  // NOTEEDIT's flag default came back with the block
}

TEST_F(KeptBlockTest, AMissingOrDamagedFileStartsFromTheDefaultsWithANotice) {
  const auto missing = start("");
  EXPECT_EQ(notice(missing), "NO SETTINGS KEPT YET: STARTING FROM THE DEFAULTS");
  EXPECT_FALSE(c_.exists(kKeptFile));  // nothing is written before a hand-back or leaving

  for (const std::string& damaged : {std::string("C\n"), std::string(48, '\n') + "extra\n",
                                     std::string("\\x4\n") + std::string(47, '\n')}) {
    c_.write(kKeptFile, damaged);
    const auto result = start("");
    EXPECT_EQ(notice(result), "THE KEPT SETTINGS COULD NOT BE READ: STARTING FROM THE DEFAULTS");
    EXPECT_EQ(result.block[1], "C");
    EXPECT_EQ(result.block[45], "");
    EXPECT_EQ(c_.read(kKeptFile), damaged);  // left as it was until the block is kept again
  }
  start(kToLeave);
  machine::CommonBlock kept;
  machine::InputError error;
  EXPECT_TRUE(machine::read_block_file(c_.read(kKeptFile), kept, error)) << error.message;
}

// A place where no file can be written (here a folder of the file's name) is said on the menu
// after the hand-back; the run goes on.
TEST_F(KeptBlockTest, ABlockThatCannotBeKeptIsSaidOnTheMenu) {
  std::filesystem::create_directories(c_.path() / kKeptFile);
  const auto result = start(std::string(kToCount) + kCountToNoteeditAndBack);
  EXPECT_EQ(result.count_logged("start MAILER"), 2);
  EXPECT_EQ(notice(result), "THE SETTINGS COULD NOT BE KEPT ON DRIVE C");
  EXPECT_TRUE(std::filesystem::is_directory(c_.path() / kKeptFile));
}

// A scripted run keeps the command line's meaning: its block is the one it was given.
TEST_F(KeptBlockTest, AScriptedRunKeepsNothing) {
  c_.write(kKeptFile, machine::write_block_file([] {
             machine::CommonBlock block;
             block[45] = "S";
             return block;
           }()));
  RunSpec request;
  request.drives = {{'C', c_.path()}};
  request.keys = std::string(kToCount) + kCountToLeave;
  const auto result = qs_test::run(request);
  EXPECT_EQ(result.block[45], "S");  // switched on from the empty block it was given
  machine::CommonBlock kept;
  machine::InputError error;
  ASSERT_TRUE(machine::read_block_file(c_.read(kKeptFile), kept, error));
  EXPECT_EQ(kept[45], "S");
  EXPECT_EQ(kept[1], "");  // the file was neither read into the run nor written
}

}  // namespace
