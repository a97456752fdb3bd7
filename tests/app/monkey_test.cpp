// Monkey runs: 100,000 random keys (fixed seeds) read by MAILER and by each program, MAILRUN with
// each of its six jobs, as one session after another on the same disk (a program that hands back
// is started again), each session taking on the block the last one handed back. No run may crash or
// hang, the stack may not grow from one key to the next, the heap may not grow with the keys, and
// the block comes back whole.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "machine/block.h"
#include "machine/machine.h"
#include "tests/support/harness.h"
#include "tests/support/sample_block.h"

namespace {

// What the monkey presses: single keys of every kind, and now and then a whole answer that
// takes a program further (a file name of the disk, a record number, a yes).
const std::vector<std::string> kKeys = {
    "<Enter>",
    "<Enter>",
    "<Esc>",
    "<BS>",
    "<Tab>",
    "<Space>",
    "<Up>",
    "<Down>",
    "<Left>",
    "<Right>",
    "<Home>",
    "<End>",
    "<Ins>",
    "<Del>",
    "<PgUp>",
    "<PgDn>",
    "<F1>",
    "<F10>",
    "<Alt-H>",
    "<CapsLock>",
    "<ahead>",
    "<0,1>",
    "<0,255>",
    "<0>",
    "<255>",
    "<127>",
    "<34>",
    ",",
    "Y",
    "y",
    "N",
    "n",
    "Q",
    "q",
    "F",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "0",
    "A",
    "z",
    "-",
    ".",
    "MEMBERS<Enter>",
    "OFFICE<Enter>",
    "FAIR<Enter>",
    "25<Enter>",
    "1<Enter>",
};

std::string monkey_keys(std::mt19937& random, int count) {
  std::uniform_int_distribution<std::size_t> pick(0, kKeys.size() - 1);
  std::string keys;
  for (int i = 1; i < count; ++i) keys += kKeys[pick(random)];
  return keys + "<Space>";  // a key after a last <ahead>
}

// The files the disk starts with; the short message file is there to fail its loads.
const std::map<std::string, std::string> kStartingFiles = {
    {"MEMBERS",
     " 3 \r\nLAST1,1 ELM ST,FIRST,CITY1,IL,02131,,A,,\r\nLAST2,2 ELM ST,FIRST,CITY0,IL,02132,,B,,"
     "\r\nLAST3,3 ELM ST,FIRST,CITY1,IL,02133,,A,,\r\n"},
    {"OFFICE.RPL", " 1 \r\nA,B,C,D,E,F,G,H,I,J\r\n"},
    {"FAIR.MSS", " 1 \r\nTHE FAIR\r\n"},
};

int crlf_lines(const std::string& bytes) {
  int lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++lines;
  return lines;
}

// Every data file a program wrote is whole: a header file its count line and one line, a message
// file its count line and thirteen lines; and no unfinished copy is left beside them.
std::string broken_files(const qs_test::TempDir& folder) {
  std::string broken;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    const std::string bytes = folder.read(name);
    const auto starting = kStartingFiles.find(name);
    if (starting != kStartingFiles.end() && starting->second == bytes) continue;
    const bool header = name.ends_with(".RPL");
    const bool message = name.ends_with(".MSS");
    const bool whole =
        name.starts_with("INTAL") ||
        (bytes.starts_with(" 1 \r\n") && bytes.ends_with("\r\n") &&
         ((header && crlf_lines(bytes) == 2) || (message && crlf_lines(bytes) == 14)));
    if (!whole) broken += " " + name;
  }
  return broken;
}

struct MonkeyCase {
  const char* name;
  const char* program;
  const char* job;
  std::uint32_t seed;
};

void PrintTo(const MonkeyCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr int kKeysInAll = 100'000;
constexpr int kKeysASession = 5'000;
// Far more than the programs hold at any key read (MAILRUN's list tables take some 170 KB of
// stack, the heap grows by a few KB), far less than what a loop that grows the stack or keeps
// memory with every key would take over a session of 5,000 keys.
constexpr long kStackBound = 256 * 1024;
constexpr long kHeapBound = 256 * 1024;

class Monkey : public testing::TestWithParam<MonkeyCase> {};

TEST_P(Monkey, NoCrashNoHangNoGrowthAndNothingLost) {
  const MonkeyCase& c = GetParam();
  const qs_test::Disk disk(c.program);
  for (const auto& [name, bytes] : kStartingFiles) disk.folder().write(name, bytes);

  std::mt19937 random(c.seed);
  std::uniform_int_distribution<std::size_t> drive_fault(0, 6);
  std::uniform_int_distribution<int> printer_line(1, 600);
  std::uniform_int_distribution<std::size_t> printer_code(0, 5);
  machine::CommonBlock block = qs_test::sample_block(c.job);
  long deepest = 0;
  long heap_growth = 0;
  long taken = 0;
  for (int session = 0; taken < kKeysInAll; ++session) {
    qs_test::RunRequest request;
    request.program = c.program;
    request.keys = monkey_keys(random, kKeysASession);
    request.block = block;
    request.drives = {{'C', disk.folder().path()}};
    request.keep_output = false;
    // Mostly a good disk; else full, write-protected, not ready or bad. Half the sessions have a
    // printer time-out, fault or paper out on some line.
    constexpr std::array kDriveFaults = {0, 0, 0, 61, 70, 71, 72};
    if (const int fault = kDriveFaults[drive_fault(random)]; fault != 0)
      request.drive_faults = {{'C', fault}};
    constexpr std::array kPrinterCodes = {24, 25, 27};
    if (const std::size_t code = printer_code(random); code < kPrinterCodes.size())
      request.printer_faults = {{printer_line(random), kPrinterCodes[code]}};
    const qs_test::RunResult result = qs_test::run(request);
    ASSERT_NE(result.end, machine::RunEnd::kSignal);
    ASSERT_TRUE(result.exit_status == 0 || result.exit_status == 3)
        << "session " << session << " ended with " << result.exit_status << "\n"
        << result.dump;

    // The block comes back whole: it reads back from its file as it is, and a program that
    // MAILER started leaves MAILER's own slots (drive, directory, job) as they were.
    machine::CommonBlock again;
    machine::InputError error;
    ASSERT_TRUE(machine::read_block_file(machine::write_block_file(result.block), again, error));
    ASSERT_EQ(again, result.block);
    if (std::string(c.program) != "MAILER") {
      ASSERT_EQ(result.block[1], block[1]);
      ASSERT_EQ(result.block[2], block[2]);
      ASSERT_EQ(result.block[48], block[48]);
    }
    ASSERT_EQ(broken_files(disk.folder()), "") << "session " << session;
    block = result.block;
    // Every session reads keys: a program that ends without one would never be tried.
    ASSERT_GT(result.keys_taken, 0) << "session " << session;
    taken += result.keys_taken;
    deepest = std::max(deepest, result.deepest_stack_at_wait);
    heap_growth = std::max(heap_growth, result.heap_growth_at_waits);
  }
  EXPECT_LT(deepest, kStackBound);
  EXPECT_LT(heap_growth, kHeapBound);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, Monkey,
                         testing::Values(MonkeyCase{"Mailer", "MAILER", "", 1},
                                         MonkeyCase{"Headedit", "HEADEDIT", "", 2},
                                         MonkeyCase{"Noteedit", "NOTEEDIT", "", 3},
                                         MonkeyCase{"MailrunJob1", "MAILRUN", "1", 4},
                                         MonkeyCase{"MailrunJob2", "MAILRUN", "2", 5},
                                         MonkeyCase{"MailrunJob3", "MAILRUN", "3", 6},
                                         MonkeyCase{"MailrunJob4", "MAILRUN", "4", 7},
                                         MonkeyCase{"MailrunJob5", "MAILRUN", "5", 8},
                                         MonkeyCase{"MailrunJob6", "MAILRUN", "6", 9}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
