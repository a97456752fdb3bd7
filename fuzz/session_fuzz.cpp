// Whole sessions of the package, headless, with the keys and the faults the fuzzer picks: any
// keys through MAILER or a program (MAILRUN with any of its six jobs) on a disk that may be full,
// write-protected, not ready or bad, and a printer that may fail, end by a chain, by leaving or
// when the keys run out: never by an internal error, and with the block handed back whole.
// Input: byte 0 picks the program, the drive fault and the printer failure; byte 1 the printed
// line that fails; every other byte is one key (below 128 that character, from 128 the extended
// key of scan code byte - 128), except 255, which types the next key ahead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/programs.h"
#include "app/session.h"
#include "fuzz/scratch_folder.h"
#include "machine/block.h"
#include "machine/failure.h"
#include "machine/printer.h"
#include "tests/support/sample_block.h"

namespace {

namespace fs = std::filesystem;

struct Start {
  const char* program;
  const char* job;
};
constexpr std::array kStarts = {
    Start{"MAILER", ""},   Start{"HEADEDIT", ""}, Start{"NOTEEDIT", ""},
    Start{"MAILRUN", "1"}, Start{"MAILRUN", "2"}, Start{"MAILRUN", "3"},
    Start{"MAILRUN", "4"}, Start{"MAILRUN", "5"}, Start{"MAILRUN", "6"}};
constexpr std::array kDriveFaults = {0, 61, 70, 71, 72};
constexpr std::array kPrinterFaults = {0, 24, 25, 27};

// The data folder of the process, laid anew for every input: a list, a header and a message to
// load.
class DataFolder {
 public:
  const fs::path& lay() const {
    const fs::path& path = folder_.empty();
    write(path, "MEMBERS",
          " 3 \r\nSMITH,1 ELM ST,JOHN,SPRINGFIELD,IL,02134,,A,,\r\n\"JONES, A\",2 OAK AVE,ANN,"
          "DOVER,DE,19901,,B,,\r\nLEE,3 PINE RD,SAM,SPRINGFIELD,MA,01101,,A,,\r\n");
    write(path, "OFFICE.RPL", " 1 \r\nQ. SENDER,1 MAIN ST,TOWN,,,,PERMIT 1,PAID,,\r\n");
    write(path, "FAIR.MSS", " 1 \r\nTHE SPRING FAIR\r\nON 3 MAY\r\n" + std::string(11 * 2, '\n'));
    return path;
  }

 private:
  static void write(const fs::path& path, const char* name, const std::string& bytes) {
    std::ofstream(path / name, std::ios::binary) << bytes;
  }
  qs_fuzz::ScratchFolder folder_{"session"};
};

// The printer of a session: a copies answer such as "9E9" asks for billions of cards, which the
// user would stop with End between two cards; a headless session types no such key, so once a
// megabyte is printed the session stops as if its keys had run out.
class BoundedPrinter : public machine::PrinterSink {
 public:
  void send(std::string_view bytes) override {
    printed_ += bytes.size();
    if (printed_ > kBound) throw machine::Halt{machine::Halt::Reason::kKeysExhausted};
  }

 private:
  static constexpr std::size_t kBound = 1 << 20;
  std::size_t printed_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Start start = kStarts[data[0] % kStarts.size()];
  const int drive_fault = kDriveFaults[(data[0] / kStarts.size()) % kDriveFaults.size()];
  const int printer_fault =
      kPrinterFaults[(data[0] / (kStarts.size() * kDriveFaults.size())) % kPrinterFaults.size()];

  std::vector<app::ScriptKey> keys;
  bool ahead = false;
  for (std::size_t i = 2; i < size; ++i) {
    if (data[i] == 255) {
      ahead = true;
      continue;
    }
    const machine::Key key = data[i] < 128
                                 ? machine::Key::character(data[i])
                                 : machine::Key::extended(static_cast<std::uint8_t>(data[i] - 128));
    keys.push_back({key, ahead});
    ahead = false;
  }

  app::Options options;
  options.program = start.program;
  static const DataFolder folder;
  options.drives = {{'C', folder.lay()}};
  if (drive_fault != 0) options.drive_faults = {{'C', drive_fault}};
  if (printer_fault != 0) options.printer_faults = {{data[1] + 1, printer_fault}};
  app::ScriptKeys script(std::move(keys));
  app::VirtualClock clock;
  app::SilentBell bell;
  BoundedPrinter printer;
  const machine::CommonBlock block = qs_test::sample_block(start.job);
  app::Session session(options, {script, clock, bell, printer}, block);
  const int status = session.run(app::linked_programs());
  if (status != 0 && status != 3) std::abort();

  // The block comes back whole, and a program leaves MAILER's own slots as they were.
  const machine::CommonBlock& after = session.machine().block();
  machine::CommonBlock again;
  machine::InputError error;
  if (!machine::read_block_file(machine::write_block_file(after), again, error) ||
      !(again == after))
    std::abort();
  if (std::string(start.program) != "MAILER" &&
      (after[1] != block[1] || after[2] != block[2] || after[48] != block[48]))
    std::abort();
  return 0;
}
