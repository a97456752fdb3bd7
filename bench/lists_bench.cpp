// How fast the list tools are: a 500-record CSV imported, written and checked as the command
// does it, a 500-record list checked, and CSV files of 10,000 and 100,000 rows split into lists
// and written all or none (linear in the rows).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lists/list_check.h"
#include "lists/list_import.h"
#include "machine/dos.h"

namespace {

std::string csv_of(int rows) {
  std::string csv = "First Name,Last Name,Street,Apt,City,State,ZIP,Email,Member Class\r\n";
  for (int n = 1; n <= rows; ++n)
    csv += "Zoë,Müller" + std::to_string(n) + ",\"12 Elm Street\"," + std::to_string(n % 90) +
           ",Springfield,MA," + std::to_string(1000 + n % 9000) + ",z@example.org,a\r\n";
  return csv;
}

// Drive C on a fresh folder of the system's temporary folder, removed at the end.
struct BenchDrive {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qs-bench-lists-" + std::to_string(::getpid()));
  machine::Failures failures;
  machine::Dos dos{failures};
  BenchDrive() {
    std::filesystem::create_directories(folder);
    dos.map_drive('C', folder);
  }
  ~BenchDrive() { std::filesystem::remove_all(folder); }
};

void ImportFiveHundredRecords(benchmark::State& state) {
  const std::string csv = csv_of(500);
  for (auto _ : state) {
    lists::ImportResult result;
    machine::InputError error;
    benchmark::DoNotOptimize(lists::plan_import(csv, {"CLUB", {}, false}, result, error));
  }
}
BENCHMARK(ImportFiveHundredRecords)->Unit(benchmark::kMillisecond);

// What `quillsender list import` does: plan, write, and check what was written.
void ImportFiveHundredRecordsWithTheCheck(benchmark::State& state) {
  const std::string csv = csv_of(500);
  BenchDrive drive;
  for (auto _ : state) {
    lists::ImportResult result;
    machine::InputError error;
    lists::plan_import(csv, {"CLUB", {}, false}, result, error);
    std::string writing;
    lists::write_lists(drive.dos, 'C', {}, result.lists, writing);
    benchmark::DoNotOptimize(
        lists::check_written(drive.dos, drive.failures, 'C', {}, result.lists));
  }
}
BENCHMARK(ImportFiveHundredRecordsWithTheCheck)->Unit(benchmark::kMillisecond);

void CheckFiveHundredRecords(benchmark::State& state) {
  BenchDrive drive;
  lists::ImportResult result;
  machine::InputError error;
  lists::plan_import(csv_of(500), {"CLUB", {}, false}, result, error);
  std::string writing;
  lists::write_lists(drive.dos, 'C', {}, result.lists, writing);
  for (auto _ : state)
    benchmark::DoNotOptimize(lists::check_list(drive.dos, drive.failures, {'C', {}, "CLUB"}));
}
BENCHMARK(CheckFiveHundredRecords)->Unit(benchmark::kMillisecond);

// Linear in the rows: 10,000 and 100,000 rows split into lists of 500 and written.
void SplitRows(benchmark::State& state) {
  const std::string csv = csv_of(static_cast<int>(state.range(0)));
  BenchDrive drive;
  for (auto _ : state) {
    lists::ImportResult result;
    machine::InputError error;
    lists::plan_import(csv, {"PART", {}, true}, result, error);
    std::string writing;
    benchmark::DoNotOptimize(lists::write_lists(drive.dos, 'C', {}, result.lists, writing));
  }
}
BENCHMARK(SplitRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
