// Going to a place unwinds: a menu answered wrongly ten thousand times and a load that fails a
// thousand times in a row run at the same stack depth every time and leave no file open.
#include "frame/program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "frame/chooser.h"
#include "frame/rules.h"
#include "tests/frame/frame_program.h"

namespace {

using frame_test::FrameProgram;
using frame_test::Place;

std::string repeated(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// Where a routine's frame stands: the same for every run of the routine while nothing recurses.
std::uintptr_t stack_mark() {
  volatile char here = 0;
  return reinterpret_cast<std::uintptr_t>(&here);
}

// A wrong key deep inside the menu's key handling continues at the main screen.
[[noreturn]] void refuse_key(machine::Machine& machine) {
  frame::sound(machine, frame::tone::kRefusedKey);
  frame::continue_at(Place::kMainScreen);
}

TEST(Places, TenThousandWrongKeysKeepTheStackFlat) {
  std::set<std::uintptr_t> marks;
  FrameProgram program(frame::ProgramKind::kNoteedit);
  program.at(Place::kStart, [](machine::Machine&, frame::Recovery&) { return Place::kMainScreen; });
  program.at(Place::kMainScreen, [&](machine::Machine& machine, frame::Recovery&) {
    marks.insert(stack_mark());
    machine.console().cls();
    machine.console().locate(1, 1);
    machine.console().print("MENU");
    const machine::Key key = machine.keyboard().wait_key();
    if (key == machine::Key::character('X')) return Place::kDone;
    refuse_key(machine);
  });
  const qs_test::RunResult result = program.run(frame_test::with_keys(repeated("?", 10000) + "X"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.count_logged("tone 37 10"), 10000);
  EXPECT_EQ(program.visited.size(), 10002u);
  EXPECT_EQ(marks.size(), 1u);
}

// HEADEDIT's way: the empty placeholder loaded a thousand times, each failure reported and the
// load started again from the chooser's first step, then "Q" back to the main screen.
TEST(Places, AThousandFailedLoadsKeepTheStackFlatAndCloseTheFiles) {
  std::set<std::uintptr_t> marks;
  std::set<int> open_at_answer;
  FrameProgram program(frame::ProgramKind::kHeadedit);
  program.at(Place::kStart,
             [](machine::Machine&, frame::Recovery&) { return Place::kLoadRoutine; });
  program.at(Place::kLoadRoutine, [&](machine::Machine& machine, frame::Recovery& recovery) {
    marks.insert(stack_mark());
    const frame::ChooserOutcome answer =
        frame::choose_file(machine, recovery, frame::Chooser::kHeadeditLoad);
    open_at_answer.insert(machine.dos().open_file_count());
    if (answer.kind != frame::ChooserOutcome::Kind::kName) return Place::kMainScreen;
    // Kept as program-wide state, so only error recovery can close it.
    program.held = machine.dos().open(answer.file, machine::OpenMode::kInput);
    program.held.read_number();
    return Place::kMainScreen;
  });
  const qs_test::RunResult result =
      program.run(frame_test::with_keys(repeated("INTAL<Enter>", 1000) + "Q<Enter>"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.count_logged("text 18 20 E0  INPUT PAST END - FILE FORMATION ERROR"), 1000);
  EXPECT_EQ(program.visited.size(), 1003u);
  EXPECT_EQ(program.visited.back(), Place::kMainScreen);
  EXPECT_EQ(marks.size(), 1u);
  // Every attempt found the file of the one before closed by the chooser.
  EXPECT_EQ(open_at_answer, std::set<int>{0});
}

// MAILRUN's way: a missing list file a thousand times, each ending with the any-key notice and
// the listing again; the handler closes the files as it takes each failure.
TEST(Places, AThousandMissingListsInMailrunLeaveNoFileOpen) {
  std::set<std::uintptr_t> marks;
  FrameProgram program(frame::ProgramKind::kMailrun);
  const auto load = [&](machine::Machine& machine, frame::Recovery& recovery,
                        frame::ChooserStart start) {
    marks.insert(stack_mark());
    const frame::ChooserOutcome answer =
        frame::choose_file(machine, recovery, frame::Chooser::kMailrunLoad, start);
    if (answer.kind != frame::ChooserOutcome::Kind::kName) return Place::kNormalExit;
    recovery.activate(frame::Handler::kMailrun);
    program.held =
        machine.dos().open(frame::data_file(machine.block(), "INTAL"), machine::OpenMode::kInput);
    machine.dos().open(answer.file, machine::OpenMode::kInput);
    return Place::kSelectionScreen;
  };
  program.at(Place::kStart, [&](machine::Machine& machine, frame::Recovery& recovery) {
    return load(machine, recovery, frame::ChooserStart::kFirstStep);
  });
  program.at(Place::kListLoad, [&](machine::Machine& machine, frame::Recovery& recovery) {
    return load(machine, recovery, frame::ChooserStart::kAfterDriveCheck);
  });
  const qs_test::RunResult result =
      program.run(frame_test::with_keys(repeated("NOLIST<Enter> ", 1000) + "q<Enter>"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.count_logged("text 18 20 E0 C:NOLIST FILE NOT FOUND ON DISK"), 1000);
  EXPECT_EQ(program.visited.size(), 1002u);
  EXPECT_EQ(program.visited.back(), Place::kNormalExit);
  EXPECT_EQ(program.open_files.back(), 0);
  EXPECT_EQ(std::set<int>(program.open_files.begin() + 1, program.open_files.end()),
            std::set<int>{0});
  // The start and the listing place are two routines, one frame each.
  EXPECT_LE(marks.size(), 2u);
}

TEST(Places, ARoutineReturnsItsNextPlace) {
  FrameProgram program(frame::ProgramKind::kMailrun);
  program.at(Place::kStart,
             [](machine::Machine&, frame::Recovery&) { return Place::kLoadRoutine; });
  program.at(Place::kLoadRoutine,
             [](machine::Machine&, frame::Recovery&) { return Place::kSaveRoutine; });
  program.run(frame_test::with_keys(""));
  EXPECT_EQ(program.visited_names(),
            (std::vector<std::string>{"start", "load routine", "save routine"}));
}

}  // namespace
