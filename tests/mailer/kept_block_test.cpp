// MAILER keeps the common block in drive C's folder between runs of the package.
#include <gtest/gtest.h>

#include <filesystem>

#include "machine/block.h"
#include "tests/support/harness.h"

namespace {

using qs_test::RunRequest;

constexpr const char* kKeptFile = "quillsender.block";
constexpr const char* kToLeave = "<Up><Enter>";
constexpr const char* kToCount =
    "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>";
// From the count display item (the bar stays there): leave (below the printing item), or
// NOTEEDIT and back.
constexpr const char* kCountToLeave = "<Down><Down><Enter>";
constexpr const char* kCountToNoteeditAndBack = "<Up><Up><Up><Up><Enter><Up><Enter>";
constexpr machine::Colour kOrdinary{15, 1};
constexpr machine::Colour kRed{15, 4};

class KeptBlockTest : public ::testing::Test {
 protected:
  qs_test::RunResult start(const std::string& keys, const machine::CommonBlock& block = {},
                           std::vector<std::pair<char, int>> faults = {},
                           machine::HostNotes notes = {}) const {
    RunRequest request;
    request.keep_block = true;
    request.drives = {{'C', c_.path()}};
    request.drive_faults = std::move(faults);
    request.block = block;
    request.keys = keys;
    request.notes = std::move(notes);
    return qs_test::run(request);
  }
  // The notice rows, 21 to 23, as one text.
  static std::string notice(const qs_test::RunResult& result) {
    std::string text;
    for (int row = 21; row <= 23; ++row) {
      std::string line = result.text(row, 8, 64);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) text += (text.empty() ? "" : " ") + line;
    }
    return text;
  }
  std::string path(const std::string& name) const { return (c_.path() / name).string(); }
  void keep_a_block() const { c_.write(kKeptFile, machine::write_block_file(typed_block())); }
  static machine::CommonBlock typed_block() {
    machine::CommonBlock typed;
    typed[1] = "C";
    typed[3] = "GARDEN CLUB";
    return typed;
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
  EXPECT_EQ(first.exit_status, 0);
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

// The first start greets in the menu's own colours, naming drive C's folder and the samples the
// start made there; nothing is written before a hand-back or leaving.
TEST_F(KeptBlockTest, TheFirstStartWelcomesAndNamesTheFolderAndTheSamples) {
  const auto plain = start("");
  EXPECT_EQ(notice(plain), "WELCOME TO QUILLSENDER. DRIVE C IS THE FOLDER " + c_.path().string());
  EXPECT_EQ(plain.text(22, 8, static_cast<int>(c_.path().string().size())), c_.path().string());
  EXPECT_EQ(plain.colour(21, 8), kOrdinary);
  EXPECT_FALSE(c_.exists(kKeptFile));

  machine::HostNotes notes;
  notes.samples_made = {"MEMBERS", "MEMBERS.CSV", "SAMPLE.RPL", "SAMPLE.MSS"};
  const auto seeded = start("", {}, {}, notes);
  EXPECT_EQ(notice(seeded), "WELCOME TO QUILLSENDER. DRIVE C IS THE FOLDER " + c_.path().string() +
                                " TO TRY: THE LIST MEMBERS, MEMBERS.CSV, SAMPLE.RPL, SAMPLE.MSS");
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(seeded.colour(row, 8), kOrdinary) << row;
  // The notice stays while the bar moves; the next item chosen clears it.
  const auto moved = start("<Down><Down>", {}, {}, notes);
  EXPECT_EQ(notice(moved), notice(seeded));
}

// A kept block that cannot be read is moved aside with its bytes as they were, to the next free
// name; the run starts from the defaults and says where the file went, and the next hand-back
// keeps the new block in its place.
TEST_F(KeptBlockTest, ADamagedFileIsMovedAsideWholeAndNeverWrittenOver) {
  const std::string damaged[] = {
      std::string(47, '\n'),                                       // one line missing
      "C\n" + std::string(46, '\n') + "TYPED\n" + "MORE TYPED\n",  // one too many
      std::string("\\x4\n") + std::string(47, '\n'),               // a bad escape
  };
  const std::string aside[] = {"quillsender.block.bad", "quillsender.block.bad2",
                               "quillsender.block.bad3"};
  for (std::size_t n = 0; n < std::size(damaged); ++n) {
    c_.write(kKeptFile, damaged[n]);
    const auto result = start(std::string(kToCount) + kCountToNoteeditAndBack);
    EXPECT_EQ(result.count_logged("start MAILER"), 2);
    EXPECT_EQ(c_.read(aside[n]), damaged[n]) << aside[n];
    machine::CommonBlock kept;
    machine::InputError error;
    ASSERT_TRUE(machine::read_block_file(c_.read(kKeptFile), kept, error)) << error.message;
    EXPECT_EQ(kept[45], "S");
  }
  for (std::size_t n = 0; n < std::size(damaged); ++n)
    EXPECT_EQ(c_.read(aside[n]), damaged[n]) << "written over later: " << aside[n];

  c_.write(kKeptFile, "NOT A BLOCK\n");
  const auto shown = start("");
  EXPECT_EQ(notice(shown), "THE KEPT SETTINGS COULD NOT BE READ: THE FILE IS NOW " +
                               path("quillsender.block.bad4") + ". STARTING FROM THE DEFAULTS");
  EXPECT_EQ(shown.colour(21, 8), kRed);
  EXPECT_EQ(shown.block[1], "C");
  EXPECT_EQ(shown.block[45], "");
  EXPECT_FALSE(c_.exists(kKeptFile));
}

// A folder where the file goes is left alone and named: at the start, and at every hand-back,
// whose block cannot be kept.
TEST_F(KeptBlockTest, AFolderInTheFilesPlaceIsNamed) {
  std::filesystem::create_directories(c_.path() / kKeptFile);
  const auto first = start("");
  EXPECT_EQ(notice(first), "THE KEPT SETTINGS CANNOT BE READ OR KEPT: " + path(kKeptFile) +
                               " IS A FOLDER. STARTING FROM THE DEFAULTS");
  const auto handed_back = start(std::string(kToCount) + kCountToNoteeditAndBack);
  EXPECT_EQ(handed_back.count_logged("start MAILER"), 2);
  EXPECT_EQ(notice(handed_back),
            "THE SETTINGS COULD NOT BE KEPT IN " + path(kKeptFile) + ": it is a folder");
  EXPECT_EQ(handed_back.colour(21, 8), kRed);
  EXPECT_TRUE(std::filesystem::is_directory(c_.path() / kKeptFile));
}

// On a full or write-protected disk the block cannot be kept: the menu says so after each
// hand-back, and leaving ends the run with status 4 and why; the block kept before stays.
TEST_F(KeptBlockTest, ABlockThatCannotBeKeptIsSaidAndLeavingEndsWithStatusFour) {
  const struct {
    int fault;
    std::string why;
  } cases[] = {{61, "disk full"}, {70, "permission denied / write protected"}};
  for (const auto& c : cases) {
    keep_a_block();
    const auto handed_back =
        start(std::string(kToCount) + kCountToNoteeditAndBack, {}, {{'C', c.fault}});
    EXPECT_EQ(notice(handed_back),
              "THE SETTINGS COULD NOT BE KEPT IN " + path(kKeptFile) + ": " + c.why)
        << c.fault;
    EXPECT_EQ(handed_back.exit_status, 3) << c.fault;  // waiting on the menu

    const auto left = start(std::string(kToCount) + kCountToLeave, {}, {{'C', c.fault}});
    EXPECT_EQ(left.exit_status, 4) << c.fault;
    EXPECT_EQ(left.unkept, "the kept block " + path(kKeptFile) + " could not be written: " + c.why +
                               " (what this run changed is not kept)")
        << c.fault;
    EXPECT_EQ(c_.read(kKeptFile), machine::write_block_file(typed_block())) << c.fault;
  }
  const auto fine = start(std::string(kToCount) + kCountToLeave);
  EXPECT_EQ(fine.exit_status, 0);
  EXPECT_EQ(fine.unkept, "");
}

// What the host found wrong before the start (settings that could not be used) comes up on the
// first menu in red, below what the kept block needs said.
TEST_F(KeptBlockTest, TheHostsProblemsAreShownOnTheFirstMenu) {
  keep_a_block();
  machine::HostNotes notes;
  notes.problems = {"THE PRINTING SETTINGS COULD NOT BE READ: THE FILE IS NOW /X/PRINTING.CFG.bad"};
  const auto result = start("", {}, {}, notes);
  EXPECT_EQ(notice(result), notes.problems[0]);
  EXPECT_EQ(result.colour(21, 8), kRed);
  EXPECT_EQ(result.block[3], "GARDEN CLUB");
}

// A scripted run keeps the command line's meaning: its block is the one it was given.
TEST_F(KeptBlockTest, AScriptedRunKeepsNothing) {
  c_.write(kKeptFile, machine::write_block_file([] {
             machine::CommonBlock block;
             block[45] = "S";
             return block;
           }()));
  RunRequest request;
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
