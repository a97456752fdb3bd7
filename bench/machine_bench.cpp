// How fast the machine starts to its first screen and runs a scripted session headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/headless.h"
#include "app/key_script.h"
#include "app/options.h"
#include "app/programs.h"
#include "app/session.h"
#include "machine/printer.h"

namespace {

// Runs the package headless on a scratch drive C with the key script; returns the exit status.
int run_script(const std::string& script_text) {
  static const auto drive = [] {
    auto path = std::filesystem::temp_directory_path() / "qs-bench-drive";
    std::filesystem::create_directories(path);
    return path;
  }();
  std::vector<app::ScriptKey> keys;
  machine::InputError error;
  app::parse_key_script(script_text, keys, error);
  app::Options options;
  options.drives.emplace_back('C', drive);
  app::ScriptKeys script(std::move(keys));
  app::VirtualClock clock;
  app::SilentBell bell;
  machine::DiscardSink printer;
  app::Session session(options, {script, clock, bell, printer}, machine::CommonBlock{});
  return session.run(app::linked_programs());
}

// Starting the machine to MAILER's menu (the run stops at its first wait for a key).
void BM_StartToFirstScreen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(run_script(""));
}
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMicrosecond);

// A thousand key presses: NOTEEDIT started from the menu and left again, over and over, each
// round drawing the library screens anew.
void BM_ThousandKeys(benchmark::State& state) {
  std::string script;
  // Down x7 reaches "EDIT THE CARD MESSAGE"; Enter starts NOTEEDIT; Up, Enter leaves it (item 4).
  const std::string round = "<Down><Down><Down><Down><Down><Down><Down><Enter><Up><Enter>";
  for (int keys = 0; keys < 1000; keys += 10) script += round;
  for (auto _ : state) benchmark::DoNotOptimize(run_script(script));
}
BENCHMARK(BM_ThousandKeys)->Unit(benchmark::kMillisecond);

// Reading a long key script written on one line.
void BM_ParseLongScript(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < 200000; ++i) script += "<Down>";
  for (auto _ : state) {
    std::vector<app::ScriptKey> keys;
    machine::InputError error;
    benchmark::DoNotOptimize(app::parse_key_script(script, keys, error));
  }
}
BENCHMARK(BM_ParseLongScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
