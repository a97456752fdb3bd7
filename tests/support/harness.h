// Runs the real machine headless, in the test's own process, as the command line would: a key
// script, a block, drive folders and faults, printer faults; gives back what a user would see.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "machine/block.h"
#include "machine/colour.h"
#include "machine/display.h"
#include "machine/machine.h"

namespace qs_test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file (bytes as given) below the folder and returns its path.
  std::filesystem::path write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file below the folder; empty when it is missing.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

struct RunRequest {
  std::string program = "MAILER";
  std::string keys;  // key script text
  machine::CommonBlock block;
  std::vector<std::pair<char, std::filesystem::path>> drives;  // none: drive C is a fresh folder
  std::vector<std::pair<char, int>> drive_faults;
  std::vector<std::pair<int, int>> printer_faults;  // line number, code
  // Programs of the test's own, linked in beside the package's programs.
  std::vector<machine::ProgramEntry> extra_programs;
  // Keep the block in drive C's folder between runs, as a run in the terminal does.
  bool keep_block = false;
  // What the host did or found before the start, as a run in the terminal hands it on.
  machine::HostNotes notes;
  // Where LPT1 leads when the test gives a printer of its own (the result's printer bytes stay
  // empty), and the host's printing services MAILER's printing screen uses.
  machine::PrinterSink* printer = nullptr;
  machine::PrintDesk* print_desk = nullptr;
  // False: no event log and no printer bytes are kept, so that a long run's memory shows the
  // programs' own.
  bool keep_output = true;
};

struct RunResult {
  machine::RunEnd end{};   // how the run stopped
  int exit_status = 0;     // as the command line would end
  machine::Grid screen{};  // the display at stop
  int cursor_row = 0, cursor_column = 0;
  bool cursor_visible = false;
  std::string dump;                 // the screen dump format
  std::vector<std::string> log;     // event log lines
  std::string printer;              // bytes sent to LPT1
  machine::CommonBlock block;       // the block as handed on (or as it stood at stop)
  int open_files_at_last_wait = 0;  // files held open when a program last waited for a key
  long keys_taken = 0;              // keys the programs read
  long deepest_stack_at_wait = 0;   // bytes of stack below the run's start, deepest at a wait
  long heap_growth_at_waits = 0;    // heap in use at a wait beyond that at the first wait, at most
  std::string unkept;               // why the kept block was not written as the user left

  // Row r (1-based) as 80 UTF-8 glyphs; text(r, c, n) the n cells from column c.
  std::string row(int r) const;
  std::string text(int r, int c, int n) const;
  machine::Colour colour(int r, int c) const;
  // Whether a log line equals the text; count of such lines.
  bool logged(const std::string& line) const;
  int count_logged(const std::string& line) const;
  // The log lines starting with the prefix, in order.
  std::vector<std::string> logged_starting(const std::string& prefix) const;
};

RunResult run(const RunRequest& request);

// Polls until `ready` holds, for up to a minute; false when it never did. What must happen
// comes within milliseconds on a quiet machine, and far later on a loaded one.
bool wait_generously(const std::function<bool()>& ready);

// One drive C folder for a test, used by every run of the program that the test makes.
class Disk {
 public:
  explicit Disk(std::string program) : program_(std::move(program)) {}
  RunResult run(const std::string& keys, const machine::CommonBlock& block,
                std::vector<std::pair<char, int>> faults = {}) const {
    RunRequest request;
    request.program = program_;
    request.keys = keys;
    request.block = block;
    request.drives = {{'C', folder_.path()}};
    request.drive_faults = std::move(faults);
    return qs_test::run(request);
  }
  const TempDir& folder() const { return folder_; }

 private:
  std::string program_;
  TempDir folder_;
};

}  // namespace qs_test
