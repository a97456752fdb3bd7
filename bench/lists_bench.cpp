// How fast the list tools are: a 500-record CSV imported, written and checked as the command
// does it, a 500-record list checked, CSV files of 10,000 and 100,000 rows split into lists and
// written all or none (linear in the rows); and a mailing of 50,000 records in 100 lists read,
// sorted and written anew, searched for duplicates (n log n) and counted into bundles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lists/bundles.h"
#include "lists/duplicates.h"
#include "lists/list_check.h"
#include "lists/list_import.h"
#include "lists/mailing.h"
#include "lists/mailing_order.h"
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

// A mailing of `records` records: lists of 500 in drive C, every tenth record again later with its
// street spelled otherwise, ZIP codes all over.
struct MailingDrive : BenchDrive {
  std::vector<std::string> names;
  explicit MailingDrive(int records) {
    std::vector<lists::Record> part;
    auto flush = [&] {
      names.push_back("CLUB" + std::to_string(names.size() + 1));
      std::string writing;
      lists::write_lists(dos, 'C', {}, {{names.back(), lists::list_file_text(part), 0}}, writing);
      part.clear();
    };
    for (int n = 0; n < records; ++n) {
      const int person = n % 10 == 9 ? n - 9 : n;
      lists::Record& r = part.emplace_back();
      r = {"\"NAME" + std::to_string(person) + "\"",
           "\"" + std::to_string(person % 900) + (n % 10 == 9 ? " ELM STREET\"" : " ELM ST\""),
           "\"ANN\"",
           "\"TOWN\"",
           "\"MA\"",
           "\"" + std::to_string(10000 + (person * 7919) % 89999) + "\"",
           "\"\"",
           "\"A\"",
           "\"\"",
           "\"\""};
      if (part.size() == 500) flush();
    }
    if (!part.empty()) flush();
  }
  lists::Mailing read() {
    lists::Mailing mailing;
    std::vector<std::string> why;
    lists::read_mailing(dos, failures, 'C', {}, names, mailing, why);
    return mailing;
  }
};

// What `quillsender list sort CLUB1 ... CLUB100 --by zip --into BULK` does.
void SortAMailing(benchmark::State& state) {
  MailingDrive drive(50000);
  for (auto _ : state) {
    const lists::Mailing mailing = drive.read();
    std::vector<lists::ListPart> parts;
    machine::InputError error;
    lists::lists_of(lists::sorted(mailing, lists::SortKey::kZip), "BULK", false, parts, error);
    std::string writing;
    benchmark::DoNotOptimize(lists::write_lists(drive.dos, 'C', {}, parts, writing));
  }
}
BENCHMARK(SortAMailing)->Unit(benchmark::kMillisecond);

// What `quillsender list duplicates CLUB1 ... CLUB100` does, but the printing.
void FindTheDuplicatesOfAMailing(benchmark::State& state) {
  MailingDrive drive(50000);
  for (auto _ : state) {
    const lists::Mailing mailing = drive.read();
    benchmark::DoNotOptimize(lists::duplicate_groups(mailing, lists::Sameness::kPerson));
  }
}
BENCHMARK(FindTheDuplicatesOfAMailing)->Unit(benchmark::kMillisecond);

// What `quillsender list zips CLUB1 ... CLUB100` does, but the printing.
void CountTheBundlesOfAMailing(benchmark::State& state) {
  MailingDrive drive(50000);
  for (auto _ : state) {
    const lists::Mailing mailing = drive.read();
    benchmark::DoNotOptimize(lists::bundle_table(lists::bundle_report(mailing), mailing));
  }
}
BENCHMARK(CountTheBundlesOfAMailing)->Unit(benchmark::kMillisecond);

// The search for duplicates alone, over mailings of 5,000 to 50,000 records: n log n.
void DuplicatesGrowAsNLogN(benchmark::State& state) {
  MailingDrive drive(static_cast<int>(state.range(0)));
  const lists::Mailing mailing = drive.read();
  for (auto _ : state)
    benchmark::DoNotOptimize(lists::duplicate_groups(mailing, lists::Sameness::kPerson));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DuplicatesGrowAsNLogN)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
