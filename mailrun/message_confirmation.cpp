/*
 * Draws the message lines from the common block once, then waits in a key loop until the user
 * decides. Going on is an ordinary return to the job's steps, while giving up jumps to another
 * place.
 */
#include "mailrun/message_confirmation.h"

#include <string_view>

#include "frame/program.h"
#include "frame/rules.h"
#include "frame/slots.h"
#include "mailrun/screen_text.h"

namespace mailrun {
namespace {

namespace keys = machine::keys;
namespace slot = frame::slot;

constexpr std::string_view kConfirmScreen = "~X:S=CONFIRM2/";
constexpr int kFirstRow = 3;
constexpr int kColumn = 16;

}  // namespace

void message_confirmation(Mailrun& program) {
  machine::Console& console = program.machine.console();
  set_colour(console, colour::kBrightWhite);
  console.cls();
  console.command(kConfirmScreen);
  const machine::CommonBlock& block = program.machine.block();
  for (int line = 1; line <= slot::kMessageLines; ++line) {
    console.locate(kFirstRow + line - 1, kColumn);
    console.print_line(block[slot::kMessageFirst + line - 1]);
  }
  for (;;) {
    const machine::Key key = program.machine.keyboard().wait_key();
    // Control does not come back from here, so the job's remaining steps are not run.
    if (key == keys::kEnd) frame::continue_at(Place::kEndExit);
    if (key == machine::Key::character('Y') || key == machine::Key::character('y')) {
      set_colour(console, colour::kYellow);
      return;
    }
    if (key == keys::kDel) {
      // Only the marker records the choice; the message lines in the common block keep their text.
      program.omit_message_marker = marker::kOmitMessage;
      return;
    }
    frame::sound(program.machine, frame::tone::kWrongKeyQuestion);
  }
}

}  // namespace mailrun
