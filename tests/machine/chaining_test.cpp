// Chaining: the machine starts programs by name and hands the common block from one to the next.
#include <gtest/gtest.h>

#include "app/headless.h"
#include "machine/machine.h"

namespace {

// The machine is built from the four devices, so they must be declared before it: members are
// initialised in declaration order and destroyed in reverse. The key script is empty, so a program
// that waits for a key ends the run.
struct Bench {
  app::ScriptKeys keys{{}};
  app::VirtualClock clock;
  app::SilentBell bell;
  machine::DiscardSink printer;
  machine::Machine machine{{keys, clock, bell, printer}};
  Bench() { machine.log().enable(); }
};

TEST(Chaining, MenuProgramStartsTheOthersUntilTheUserLeaves) {
  Bench bench;
  int menu_runs = 0;
  // Trace: MAILER returns "EDITOR", EDITOR returns "mailer", and the second MAILER run returns an
  // empty name, which ends the run as kLeft. Names match whatever their case; the log shows the
  // table's spelling on start and the returned spelling on chain.
  std::vector<machine::ProgramEntry> programs = {
      {"MAILER",
       [&](machine::Machine& m) -> std::string {
         ++menu_runs;
         if (menu_runs == 1) return "EDITOR";
         EXPECT_EQ(m.block()[5], "edited");
         return "";
       }},
      {"EDITOR",
       [](machine::Machine& m) -> std::string {
         m.block()[5] = "edited";
         return "mailer";
       }},
  };
  // The explicit length 7 keeps the leading NUL, which would otherwise end the literal at once.
  bench.machine.block()[40] = std::string("\x00\xff slot", 7);
  EXPECT_EQ(machine::run_programs(bench.machine, programs, "mailer"), machine::RunEnd::kLeft);
  EXPECT_EQ(menu_runs, 2);
  EXPECT_EQ(bench.machine.block()[40], std::string("\x00\xff slot", 7));
  EXPECT_EQ(bench.machine.log().lines(),
            (std::vector<std::string>{"start MAILER", "chain EDITOR", "start EDITOR",
                                      "chain mailer", "start MAILER"}));
}

TEST(Chaining, NamedProgramStopsAtItsFirstChain) {
  Bench bench;
  std::vector<machine::ProgramEntry> programs = {
      {"MAILER", [](machine::Machine&) -> std::string { return "EDITOR"; }},
      {"EDITOR", [](machine::Machine&) -> std::string { return "MAILER"; }},
  };
  // Started at EDITOR, the run ends after one program even though MAILER is in the table: the
  // chain is logged, but no start follows it.
  EXPECT_EQ(machine::run_programs(bench.machine, programs, "Editor"), machine::RunEnd::kChained);
  EXPECT_EQ(bench.machine.log().lines(),
            (std::vector<std::string>{"start EDITOR", "chain MAILER"}));
}

TEST(Chaining, KeysRunningOutEndTheRunWithNoHandlerLeft) {
  Bench bench;
  std::vector<machine::ProgramEntry> programs = {
      {"EDITOR",
       [](machine::Machine& m) -> std::string {
         // With no keys scripted this call does not return normally, so the chain below is not
         // reached.
         m.keyboard().wait_key();
         return "MAILER";
       }},
  };
  EXPECT_EQ(machine::run_programs(bench.machine, programs, "EDITOR"),
            machine::RunEnd::kKeysExhausted);
  EXPECT_EQ(bench.machine.failures().handler(), nullptr);
}

}  // namespace
