/*
 * Loads a mailing list in two stages: the file chooser settles on a name, then the file is read
 * into the program's tables while a counter runs on the screen. Both routines return the place to
 * go to next, and the retry prompt leads back to the load's first step.
 */
#include "mailrun/list_load.h"

#include <string_view>

#include "mailrun/screen_text.h"

namespace mailrun {
namespace {

namespace keys = machine::keys;

constexpr std::string_view kLoadRetryBox = "~X:S=006,(13,1),(23,60),(7,10)/";
constexpr int kCounterRow = 22;
constexpr int kCounterColumn = 10;

}  // namespace

Place load_mailing_list(Mailrun& program, frame::ChooserStart start) {
  const frame::ChooserOutcome chosen =
      frame::choose_file(program.machine, program.recovery, frame::Chooser::kMailrunLoad, start);
  if (chosen.kind != frame::ChooserOutcome::Kind::kName) return Place::kNormalExit;

  // From here on failures go to MAILRUN's handler, which reports them and lists the files again.
  program.recovery.activate(frame::Handler::kMailrun);
  machine::Console& console = program.machine.console();
  machine::DosFile file = program.machine.dos().open(chosen.file, machine::OpenMode::kInput);
  const double count =
      read_mailing_list(file, program.machine.failures(), program.list, [&console](int record) {
        console.locate(kCounterRow, kCounterColumn);
        console.print_number(record, machine::LineEnd::kYes);
      });
  file.close();
  // Reached only after a complete reading. A failed one leaves the earlier count and name in
  // place, although some table entries may already hold the new file's text.
  program.list.record_count = count;
  program.list.name = chosen.name;
  return program.after_list_load;
}

Place load_retry_prompt(Mailrun& program) {
  machine::Console& console = program.machine.console();
  set_colour(console, colour::kBrightWhite);
  console.command(kLoadRetryBox);
  for (;;) {
    const machine::Key key = program.machine.keyboard().wait_key();
    if (key == keys::kEnter) return Place::kListLoad;
    if (key == keys::kEnd) return Place::kNormalExit;
  }
}

}  // namespace mailrun
