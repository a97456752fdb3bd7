#include "noteedit/command_keys.h"

#include <array>
#include <string>
#include <string_view>

#include "frame/slots.h"
#include "noteedit/message_lines.h"
#include "noteedit/screen_text.h"

namespace noteedit {
namespace {

namespace keys = machine::keys;

constexpr std::string_view kSaveDisplay = "~X:B+#1/";
constexpr std::string_view kHelpScreen = "~X:S=HELP2/";
constexpr std::string_view kRestoreDisplay = "~X:S=#1/";

// The ended field's length in dots on its row, from the column of the message lines.
void blank_field(machine::Console& console, EndedField field) {
  write_at(console, field.row, kLineColumn, colour::kMessageLine,
           std::string(static_cast<std::size_t>(field.length), '.'));
}

// Esc: back to the menu; the lines entered so far stay, the line being typed is dropped.
Place leave_entry(Noteedit&, EndedField) {
  return Place::kMessageMenu;
}

// Del: the whole message is emptied and its entry starts again.
Place clear_and_restart(Noteedit& program, EndedField) {
  clear_message(program.machine.block());
  return Place::kMessageEntry;
}

// End: the whole message is emptied and marked as not entered.
Place clear_and_leave(Noteedit& program, EndedField) {
  clear_message(program.machine.block());
  program.machine.block()[frame::slot::kMessageFlag] = frame::slot::kNo;
  return Place::kMessageMenu;
}

// Home: the dots over the ended field; the current line is emptied and the entry goes on with
// the next one. Before the first entry of the run no line is emptied and the entry starts anew.
Place erase_line(Noteedit& program, EndedField field) {
  blank_field(program.machine.console(), field);
  if (!program.current_line) return Place::kMessageEntry;
  const int line = *program.current_line;
  message_line(program.machine.block(), line).clear();
  if (line == kLastLine) return Place::kConfirmation;
  program.current_line = line + 1;
  return Place::kEntryLine;
}

// Ins: straight to the question; the lines from the current one on keep their texts.
Place skip_to_confirmation(Noteedit&, EndedField) {
  return Place::kConfirmation;
}

void show_help_page(Noteedit& program) {
  machine::Console& console = program.machine.console();
  console.command(kSaveDisplay);
  console.command(kHelpScreen);
  while (program.machine.keyboard().wait_key() != keys::kEsc) {
    // every other key is ignored, without a tone
  }
  console.command(kRestoreDisplay);
}

// Alt-H: the dots over the ended field, the help page; then the current line is written again
// and entered again. Before the first entry of the run no line is written and the entry starts
// anew.
Place help(Noteedit& program, EndedField field) {
  blank_field(program.machine.console(), field);
  show_help_page(program);
  if (!program.current_line) return Place::kMessageEntry;
  const int line = *program.current_line;
  show_line(program.machine.console(), line, message_line(program.machine.block(), line));
  return Place::kEntryLine;
}

struct CommandKeyAction {
  machine::Key key;
  Place (*act)(Noteedit&, EndedField);
};

constexpr std::array<CommandKeyAction, 6> kActions{{
    {keys::kEsc, leave_entry},
    {keys::kDel, clear_and_restart},
    {keys::kEnd, clear_and_leave},
    {keys::kHome, erase_line},
    {keys::kIns, skip_to_confirmation},
    {keys::kAltH, help},
}};

}  // namespace

Place act_on_command_key(Noteedit& program, machine::Key key, EndedField field) {
  for (const CommandKeyAction& action : kActions)
    if (action.key == key) return action.act(program, field);
  return Place::kMessageMenu;  // field entry ends only with the keys above
}

}  // namespace noteedit
