// The chooser at its edges: a listing that just fits its window, a very long listing, odd slots
// of the data path, keys typed ahead at the prompt.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/chooser.h"
#include "frame/rules.h"
#include "tests/frame/frame_program.h"

namespace {

using frame::Chooser;
using frame::ChooserOutcome;
using frame::ProgramKind;
using frame_test::FrameProgram;
using frame_test::Place;
using Kind = ChooserOutcome::Kind;

struct ChooserRun {
  FrameProgram program;
  std::optional<ChooserOutcome> outcome;
  qs_test::RunResult result;

  ChooserRun(ProgramKind kind, Chooser chooser, const std::string& keys,
             const qs_test::TempDir& drive, const std::string& drive_slot = "C",
             const std::string& directory = "")
      : program(kind) {
    program.at(Place::kStart,
               [this, chooser](machine::Machine& machine, frame::Recovery& recovery) {
                 outcome = frame::choose_file(machine, recovery, chooser);
                 return Place::kDone;
               });
    qs_test::RunRequest request = frame_test::with_keys(keys);
    request.block[1] = drive_slot;
    request.block[2] = directory;
    request.drives = {{'C', drive.path()}};
    result = program.run(request);
  }
};

std::string numbered(const std::string& stem, int index, const std::string& extension) {
  std::string digits = std::to_string(index);
  while (digits.size() < 3) digits.insert(0, "0");
  return stem + digits + extension;
}

// A listing of exactly as many rows as the window has: every name stays in view, the first row
// at row 3 and the last on the window's bottom row; nothing scrolls.
TEST(ChooserEdges, AListingThatFitsTheWindowKeepsItsFirstRow) {
  struct Case {
    ProgramKind kind;
    Chooser chooser;
    std::string extension;
    std::string placeholder;
    int rows;
  };
  for (const Case& c :
       {Case{ProgramKind::kHeadedit, Chooser::kHeadeditLoad, ".RPL", "INTAL.RPL", 15},
        Case{ProgramKind::kNoteedit, Chooser::kNoteeditSave, ".MSS", "INTAL.MSS", 15},
        Case{ProgramKind::kMailrun, Chooser::kMailrunLoad, "", "INTAL", 16}}) {
    qs_test::TempDir drive;
    // With the placeholder, five names on each of the window's rows.
    for (int i = 0; i < c.rows * 5 - 1; ++i) drive.write(numbered("N", i, c.extension), "");
    const ChooserRun run(c.kind, c.chooser, "MAIL<Enter>", drive);
    EXPECT_EQ(run.result.text(3, 5, static_cast<int>(c.placeholder.size())), c.placeholder)
        << c.placeholder;
    const int bottom = 3 + c.rows - 1;
    const std::string last = numbered("N", c.rows * 5 - 2, c.extension);
    EXPECT_EQ(run.result.text(bottom, 57, static_cast<int>(last.size())), last) << c.placeholder;
    EXPECT_EQ(run.result.count_logged("cls"), 2);  // the screen and the window, no more
  }
}

// Odd data path slots: the drive check fails in the machine and the instance goes on where its
// failed drive check goes, without a crash; the data path line shows the slots as they are.
TEST(ChooserEdges, OddDirectoryAndDriveSlotsFailTheDriveCheck) {
  const std::vector<std::string> directories = {
      "..", "..\\..", "A\\B", "*.*", "DATA\\", std::string(300, 'X'), "\x01\r\n\x07", "\xFF\xFE"};
  for (const std::string& directory : directories) {
    qs_test::TempDir drive;
    const ChooserRun run(ProgramKind::kNoteedit, Chooser::kNoteeditLoad, "MAIL<Enter>", drive, "C",
                         directory);
    EXPECT_FALSE(run.outcome.has_value()) << directory;
    EXPECT_EQ(run.program.visited_names(), (std::vector<std::string>{"start", "main screen"}))
        << directory;
    EXPECT_EQ(run.result.text(17, 10, 27), "DISK OR DRIVE NOT READY....") << directory;
  }
  for (const char* letter : {"", "CC", "1", "\\", ":"}) {
    qs_test::TempDir drive;
    const ChooserRun run(ProgramKind::kMailrun, Chooser::kMailrunLoad, "MAIL<Enter>", drive,
                         letter);
    EXPECT_FALSE(run.outcome.has_value()) << letter;
    EXPECT_EQ(run.program.visited_names(), (std::vector<std::string>{"start", "load retry"}))
        << letter;
  }
  qs_test::TempDir drive;
  const ChooserRun lower(ProgramKind::kHeadedit, Chooser::kHeadeditSave, "MAIL<Enter>", drive, "c");
  ASSERT_TRUE(lower.outcome.has_value());
  EXPECT_EQ(lower.outcome->file.text(), "c:\\MAIL.RPL");
}

// A listing far longer than the window scrolls in it to its last name and the prompt follows.
TEST(ChooserEdges, AVeryLongListingEndsWithItsLastName) {
  qs_test::TempDir drive;
  for (int i = 0; i < 999; ++i) drive.write(numbered("L", i, ".MSS"), "");
  const ChooserRun run(ProgramKind::kNoteedit, Chooser::kNoteeditLoad, "MAIL<Enter>", drive);
  ASSERT_TRUE(run.outcome.has_value());
  // 1000 names: the last row holds the last five, L994 to L998 and no more.
  EXPECT_EQ(run.result.text(17, 5, 7), "L994.MS");
  EXPECT_EQ(run.result.text(17, 57, 8), "L998.MSS");
  EXPECT_EQ(run.result.text(21, 10, 43), "ENTER THE NAME OF THE FILE TO BE LOADED....");
  EXPECT_EQ(run.result.text(18, 1, 29), std::string(29, ' '));
}

// Keys typed ahead reach the prompt as typed.
TEST(ChooserEdges, KeysTypedAheadReachThePrompt) {
  qs_test::TempDir drive;
  const ChooserRun run(ProgramKind::kHeadedit, Chooser::kHeadeditLoad, "<ahead>M<ahead>A<Enter>",
                       drive);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->name, "MA");
}

}  // namespace
