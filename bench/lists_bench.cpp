// How fast the list tools are: a 500-record CSV imported, a 500-record list checked, and a
// 100,000-row CSV split into lists.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "lists/list_check.h"
#include "lists/list_import.h"
#include "machine/dos.h"

namespace {

std::string csv_of(int rows) {
  std::string csv = "First Name,Last Name,Street,City,State,ZIP,Email,Class\r\n";
  for (int n = 1; n <= rows; ++n)
    csv += "Zoë,Müller" + std::to_string(n) + ",\"12 Elm Street, Apt " + std::to_string(n % 90) +
           "\",Springfield,IL,0" + std::to_string(1000 + n % 9000) + ",z@example.org,A\r\n";
  return csv;
}

void ImportFiveHundredRecords(benchmark::State& state) {
  const std::string csv = csv_of(500);
  for (auto _ : state) {
    lists::ImportResult result;
    machine::InputError error;
    benchmark::DoNotOptimize(lists::plan_import(csv, {"CLUB", {}, false}, result, error));
  }
}
BENCHMARK(ImportFiveHundredRecords)->Unit(benchmark::kMillisecond);

void CheckFiveHundredRecords(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "qs-bench-lists";
  std::filesystem::create_directories(folder);
  machine::Failures failures;
  machine::Dos dos(failures);
  dos.map_drive('C', folder);
  lists::ImportResult result;
  machine::InputError error;
  lists::plan_import(csv_of(500), {"CLUB", {}, false}, result, error);
  std::string writing;
  lists::write_lists(dos, 'C', {}, result, writing);
  for (auto _ : state)
    benchmark::DoNotOptimize(lists::check_list(dos, failures, {'C', {}, "CLUB"}));
  std::filesystem::remove_all(folder);
}
BENCHMARK(CheckFiveHundredRecords)->Unit(benchmark::kMillisecond);

// Linear in the rows: 10,000 and 100,000 rows split into lists of 500.
void SplitRows(benchmark::State& state) {
  const std::string csv = csv_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    lists::ImportResult result;
    machine::InputError error;
    benchmark::DoNotOptimize(lists::plan_import(csv, {"PART", {}, true}, result, error));
  }
}
BENCHMARK(SplitRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
