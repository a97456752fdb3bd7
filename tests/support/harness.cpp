/*
 * Carries out one headless run of the machine inside the calling process. The key script is parsed
 * first, then the keys, clock, bell and printer are built and handed to a session, and after the
 * run the final display, log, block and measurements are copied into a RunResult. The keys pass
 * through a wrapper that measures open files, stack and heap as a program starts to wait. The
 * event log and the DOS belong to the session's machine, so they are connected between building
 * the session and running it. The result's own methods work on the copies and need no live
 * session.
 */
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/headless.h"
#include "app/key_script.h"
#include "app/options.h"
#include "app/programs.h"
#include "app/session.h"
#include "machine/cp437.h"
#include "machine/dos.h"
#include "machine/printer.h"
#include "machine/screen_dump.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the bytes allocations hold (its allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace qs_test {
namespace {

class StringSink : public machine::PrinterSink {
 public:
  // With keep false, send() accepts the bytes and drops them, so bytes() stays empty however much
  // is printed.
  explicit StringSink(bool keep) : keep_(keep) {}
  void send(std::string_view bytes) override {
    if (keep_) bytes_ += bytes;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  bool keep_;
  std::string bytes_;
};

// The script's keys, noting at each wait of a program how many files the machine holds open, how
// deep the stack stands below the start of the run and how much heap is in use.
class WatchedKeys : public machine::KeySource {
 public:
  // Holds the script by reference and the stack top as an address, so both must outlive this
  // object; run() keeps them in its own frame.
  WatchedKeys(app::ScriptKeys& keys, const char* stack_top) : keys_(keys), stack_top_(stack_top) {}
  void watch(const machine::Dos& dos) { dos_ = &dos; }
  // Measures first and counts the key last, so a wait that does not return normally still leaves
  // its measurements but adds no key taken.
  machine::Key wait() override {
    const char here = 0;
    if (dos_ != nullptr) open_at_last_wait_ = dos_->open_file_count();
    // The stack grows towards lower addresses, so the start's address less that of a local here is
    // the depth in bytes.
    deepest_ = std::max(deepest_, static_cast<long>(stack_top_ - &here));
    const long heap = heap_in_use();
    // The first wait sets the baseline, so its own growth is 0. Heaps of 1000, 1400 and 900 bytes
    // at three waits give a peak growth of 400; a heap that only shrinks gives 0.
    if (waits_ == 0) first_heap_ = heap;
    peak_heap_growth_ = std::max(peak_heap_growth_, heap - first_heap_);
    ++waits_;
    const machine::Key key = keys_.wait();
    ++taken_;
    return key;
  }
  // A poll takes no measurements, and counts only when it yields a key.
  std::optional<machine::Key> check() override {
    auto key = keys_.check();
    if (key) ++taken_;
    return key;
  }
  long taken() const { return taken_; }
  int open_at_last_wait() const { return open_at_last_wait_; }
  long deepest() const { return deepest_; }
  long peak_heap_growth() const { return peak_heap_growth_; }

 private:
  // The bytes the program's allocations hold: the sanitizer's count where it keeps the heap, else
  // the C library's (small blocks and mapped ones).
  static long heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped on their own and are absent from uordblks, so hblkhd is added to
    // catch them.
    return static_cast<long>(info.uordblks + info.hblkhd);
#endif
  }

  app::ScriptKeys& keys_;
  const char* stack_top_;
  const machine::Dos* dos_ = nullptr;
  int open_at_last_wait_ = 0;
  long deepest_ = 0;
  long waits_ = 0;
  long first_heap_ = 0;
  long peak_heap_growth_ = 0;
  long taken_ = 0;
};

// The random number keeps test processes apart and the counter keeps folders within one process
// apart, as tests may run side by side and share the temporary folder.
std::filesystem::path fresh_folder() {
  static std::atomic<int> counter{0};
  std::random_device seed;
  const auto name = "qs-test-" + std::to_string(seed()) + "-" + std::to_string(counter++);
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

bool wait_generously(const std::function<bool()>& ready) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!ready()) {
    // The deadline is looked at only after a failed check, so a condition that came true during
    // the last sleep still counts.
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TempDir::TempDir() : path_(fresh_folder()) {}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code form does not throw on a failed removal, which would end the process from a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const {
  const auto path = path_ / name;
  // The name may hold subfolders, as in "A/B.TXT", and the stream would not open if they were
  // absent. An existing file is replaced, and the stream closes on return, so the caller can read
  // the file at once.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return path;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  // A missing file and an empty one both read as empty text; exists() tells them apart.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TempDir::exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

RunResult run(const RunRequest& request) {
  std::vector<app::ScriptKey> keys;
  machine::InputError error;
  if (!app::parse_key_script(request.keys, keys, error)) {
    // This marks the test as failed without stopping it, so the caller goes on with a default
    // result.
    ADD_FAILURE() << "bad key script, line " << error.line << ": " << error.message;
    return {};
  }

  // Without a drive of its own, a run gets a fresh folder as drive C, never the user's.
  TempDir own_drive;
  app::Options options;
  options.program = request.program;
  options.drives = request.drives;
  // The folder goes when run() returns, so a test that wants to look at files afterwards, or to
  // share them between runs, must name a drive itself.
  if (options.drives.empty()) options.drives.emplace_back('C', own_drive.path());
  options.drive_faults = request.drive_faults;
  options.printer_faults = request.printer_faults;
  if (request.keep_output) options.log = "event log";
  options.keep_block = request.keep_block;

  app::ScriptKeys script(std::move(keys));
  app::VirtualClock clock;
  app::SilentBell bell;
  StringSink printer(request.keep_output);
  machine::PrinterSink& lpt1 = request.printer != nullptr ? *request.printer : printer;
  const char stack_top = 0;
  WatchedKeys watched(script, &stack_top);
  // What is built here for the session is declared before it, and so is destroyed after it.
  app::Session session(options, {watched, clock, bell, lpt1, request.print_desk}, request.block,
                       request.notes);
  script.report_to(session.machine().log());
  watched.watch(session.machine().dos());

  std::vector<machine::ProgramEntry> programs = app::linked_programs();
  programs.insert(programs.end(), request.extra_programs.begin(), request.extra_programs.end());

  RunResult result;
  result.exit_status = session.run(programs);
  result.end = session.end();
  auto& m = session.machine();
  result.screen = m.display().grid();
  result.cursor_row = m.display().cursor_row();
  result.cursor_column = m.display().cursor_column();
  result.cursor_visible = m.display().cursor_visible();
  result.dump = machine::screen_dump(m.display());
  result.log = m.log().lines();
  result.printer = printer.bytes();
  result.block = m.block();
  result.open_files_at_last_wait = watched.open_at_last_wait();
  result.keys_taken = watched.taken();
  result.deepest_stack_at_wait = watched.deepest();
  result.heap_growth_at_waits = watched.peak_heap_growth();
  result.unkept = session.unkept().value_or("");
  return result;
}

std::string RunResult::row(int r) const {
  return text(r, 1, machine::kColumns);
}

// Stops at the right edge: with 80 columns, text(r, 78, 10) gives the three cells 78 to 80. The
// row and a column below 1 are not checked. The text can hold more bytes than cells, as a glyph
// may take several in UTF-8.
std::string RunResult::text(int r, int c, int n) const {
  std::string out;
  for (int i = 0; i < n && c + i <= machine::kColumns; ++i)
    machine::append_utf8(out, machine::cp437_glyph(screen[r - 1][c - 1 + i].ch));
  return out;
}

// Row and column count from 1 and must lie on the screen, as nothing checks them.
machine::Colour RunResult::colour(int r, int c) const {
  return screen[r - 1][c - 1].colour;
}

bool RunResult::logged(const std::string& line) const {
  return count_logged(line) > 0;
}

int RunResult::count_logged(const std::string& line) const {
  int count = 0;
  for (const auto& entry : log)
    if (entry == line) ++count;
  return count;
}

std::vector<std::string> RunResult::logged_starting(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const auto& entry : log)
    if (entry.starts_with(prefix)) lines.push_back(entry);
  return lines;
}

}  // namespace qs_test
