// How fast MAILRUN prints: card-face copies and whole list runs, headless, to a printer file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/headless.h"
#include "app/key_script.h"
#include "app/options.h"
#include "app/programs.h"
#include "app/session.h"
#include "machine/block.h"
#include "machine/printer.h"

namespace {

const std::filesystem::path& scratch_folder() {
  static const auto folder = [] {
    auto path = std::filesystem::temp_directory_path() / "qs-bench-mailrun";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// A header, a message and the job, as MAILER hands them to MAILRUN.
machine::CommonBlock block_for(const std::string& job) {
  machine::CommonBlock block;
  block[1] = "C";
  block[3] = "ST. MARY'S PARISH";
  block[4] = "12 CHURCH LANE";
  block[5] = "SPRINGFIELD, IL 62701";
  for (int line = 0; line < 13; ++line) block[18 + line] = "THE SPRING FAIR IS ON SATURDAY";
  block[13] = "YES";
  block[14] = "YES";
  block[48] = job;
  return block;
}

// Runs MAILRUN with the key script, printing to a fresh printer file.
void run_mailrun(const std::string& job, const std::string& script_text) {
  std::vector<app::ScriptKey> keys;
  machine::InputError error;
  app::parse_key_script(script_text, keys, error);
  app::Options options;
  options.program = "MAILRUN";
  options.drives.emplace_back('C', scratch_folder());
  const auto printer_file = scratch_folder() / "LPT1.PRN";
  std::filesystem::remove(printer_file);
  app::ScriptKeys script(std::move(keys));
  app::VirtualClock clock;
  app::SilentBell bell;
  machine::FileSink printer(printer_file);
  app::Session session(options, {script, clock, bell, printer}, block_for(job));
  benchmark::DoNotOptimize(session.run(app::linked_programs()));
}

// Message-only copies (job 6), at most 999 a run as the copies prompt takes three digits.
void BM_CardFaceCopies(benchmark::State& state) {
  const auto copies = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int left = copies; left > 0; left -= 999) {
      const int this_run = left < 999 ? left : 999;
      run_mailrun("6", std::to_string(this_run) + "<Enter>Y");
    }
  }
  state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_CardFaceCopies)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// A list of N records written for the run, loaded and printed whole by the total mailer job.
void BM_LoadAndPrintList(benchmark::State& state) {
  const auto records = static_cast<int>(state.range(0));
  std::string list(" ");
  list.append(std::to_string(records)).append(" \r\n");
  for (int n = 1; n <= records; ++n) {
    list.append("\"SMITH\",\"").append(std::to_string(n));
    list.append(" ELM ST\",\"JOHN\",\"SPRINGFIELD\",\"IL\",\"02134\",\"\",\"A\",\"\",\"\"\r\n");
  }
  {
    std::FILE* file = std::fopen((scratch_folder() / "MEMBERS").c_str(), "wb");
    std::fwrite(list.data(), 1, list.size(), file);
    std::fclose(file);
  }
  for (auto _ : state) run_mailrun("1", "Y11MEMBERS<Enter>1n");
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_LoadAndPrintList)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
