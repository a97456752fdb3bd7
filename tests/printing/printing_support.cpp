/*
 * Loads card streams from the source tree and prints given bytes through a headless session's
 * machine, on a connection that the caller owns. The program's handler notes a printer failure and
 * throws, which ends the printing but not the run. The failure codes and the event log then go
 * back together.
 */
#include "tests/printing/printing_support.h"

#include <fstream>
#include <iterator>

#include "app/headless.h"
#include "app/options.h"
#include "app/session.h"
#include "tests/support/harness.h"

namespace printing_test {
namespace {

struct Abandoned {};

// Holds a reference, so the vector must outlive the handler. The code is stored before the throw,
// which would otherwise lose it.
class RecordingHandler : public machine::FailureHandler {
 public:
  explicit RecordingHandler(std::vector<int>& codes) : codes_(codes) {}
  void on_failure(const machine::Failure& failure) override {
    codes_.push_back(failure.code);
    throw Abandoned{};
  }

 private:
  std::vector<int>& codes_;
};

}  // namespace

std::filesystem::path known_stream_path(const std::string& name) {
  return std::filesystem::path(QS_SOURCE_DIR) / "tests" / "render" / "cards" / name;
}

std::string known_stream(const std::string& name) {
  // Binary mode keeps the printer bytes unchanged. A file that cannot be opened gives an empty
  // string, not an error.
  std::ifstream in(known_stream_path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

PrintRun print_through_machine(app::PrinterConnection& connection, const std::string& bytes) {
  PrintRun run;
  const std::vector<machine::ProgramEntry> programs = {
      {"CARDPRINT", [&](machine::Machine& machine) {
         RecordingHandler handler(run.failure_codes);
         machine.failures().set_handler(&handler);
         // The widest the known cards need: the list and stamp cards' 132 columns.
         machine.printer().set_width(132);
         try {
           std::size_t at = 0;
           // Each piece keeps its newline, and a last line without one is still printed: "AB\nC"
           // goes out as "AB\n", then "C". Empty bytes print nothing.
           while (at < bytes.size()) {
             const std::size_t end = bytes.find('\n', at);
             const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
             machine.printer().print(std::string_view(bytes).substr(at, next - at));
             at = next;
           }
         } catch (const Abandoned&) {
         }
         return std::string("MAILER");
       }}};
  qs_test::TempDir drive;
  app::Options options;
  options.program = "CARDPRINT";
  options.drives = {{'C', drive.path()}};
  app::ScriptKeys keys({});
  app::VirtualClock clock;
  app::SilentBell bell;
  app::Session session(options, {keys, clock, bell, connection}, machine::CommonBlock{});
  session.machine().log().enable();
  session.run(programs);
  run.log = session.machine().log().lines();
  return run;
}

}  // namespace printing_test
