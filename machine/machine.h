// The emulated PC: every device the programs use, and program chaining with the common block.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/block.h"
#include "machine/console.h"
#include "machine/display.h"
#include "machine/dos.h"
#include "machine/event_log.h"
#include "machine/failure.h"
#include "machine/host.h"
#include "machine/kept_block.h"
#include "machine/keyboard.h"
#include "machine/print_desk.h"
#include "machine/printer.h"
#include "machine/screen_manager.h"
#include "machine/timing.h"

namespace machine {

// What the host did or found before the first program started, for the menu to tell the user
// once.
struct HostNotes {
  std::vector<std::string> samples_made;  // sample files made in drive C's folder, as DOS names
  std::vector<std::string> problems;      // each in the package's words: what is wrong, and
                                          // what became of it
};

// The host pieces a front end hands to the machine.
struct HostDevices {
  KeySource& keys;
  Clock& clock;
  Bell& bell;
  PrinterSink& printer;
  PrintDesk* desk = nullptr;  // the host's printing services, where it has them
};

class Machine {
 public:
  explicit Machine(HostDevices host);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  EventLog& log() { return log_; }
  Display& display() { return display_; }
  Console& console() { return console_; }
  Keyboard& keyboard() { return keyboard_; }
  Speaker& speaker() { return speaker_; }
  Timer& timer() { return timer_; }
  Dos& dos() { return dos_; }
  Printer& printer() { return printer_; }
  CommonBlock& block() { return block_; }
  Failures& failures() { return failures_; }
  // Where the block is kept between runs of the package, in the folder of the drive of that
  // letter; none unless the front end sets one.
  void keep_block_in(std::filesystem::path file, char drive) {
    kept_block_.emplace(std::move(file), [this, drive] { return dos_.fault_of(drive); });
  }
  KeptBlock* kept_block() { return kept_block_ ? &*kept_block_ : nullptr; }
  // The host's printing services (pictures of print jobs, the alignment card, the printing
  // settings); nullptr where the host has none.
  PrintDesk* print_desk() { return desk_; }
  HostNotes& host_notes() { return host_notes_; }

 private:
  EventLog log_;
  Failures failures_;
  Display display_;
  ScreenManager screens_;
  Console console_;
  Keyboard keyboard_;
  Speaker speaker_;
  Timer timer_;
  Dos dos_;
  Printer printer_;
  CommonBlock block_;
  std::optional<KeptBlock> kept_block_;
  PrintDesk* desk_;
  HostNotes host_notes_;
};

// The menu program: it starts every other program and every program chains back to it.
inline constexpr std::string_view kMenuProgram = "MAILER";

// A program linked into the machine: runs until it chains, and returns the name it chains to.
// MAILER returns the empty name when the user leaves the package.
using ProgramMain = std::function<std::string(Machine&)>;

struct ProgramEntry {
  std::string_view name;  // upper case
  ProgramMain main;
};

// How a run of the machine ends.
enum class RunEnd { kChained, kLeft, kKeysExhausted, kSignal };

// Starts the program of that name (any case) and runs it; with MAILER, every chain to another
// program starts it and every chain back starts MAILER again, until the user leaves MAILER; with
// any other program, the run stops at its first chain. Logs "start NAME" and "chain NAME".
RunEnd run_programs(Machine& machine, const std::vector<ProgramEntry>& programs,
                    std::string_view first);

// The program entry of that name (any case), or nullptr.
const ProgramEntry* find_program(const std::vector<ProgramEntry>& programs, std::string_view name);

}  // namespace machine
