#include "headedit/command_keys.h"

#include <array>
#include <string>
#include <string_view>

#include "headedit/header_editing.h"
#include "headedit/header_parts.h"
#include "headedit/screen_text.h"
#include "machine/number_reading.h"

namespace headedit {
namespace {

namespace keys = machine::keys;

constexpr std::string_view kSaveDisplay = "~X:B=#1/";
constexpr std::string_view kHelpScreen = "~X:S=HELP1/";
constexpr std::string_view kRestoreDisplay = "~X:S=#1/";

bool editing_started(const Headedit& program) {
  return program.current_section != Section::kNone;
}

void write_dots(machine::Console& console, int row, int column, int length) {
  set_colour(console, colour::kField);
  console.locate(row, column);
  console.print_line(std::string(static_cast<std::size_t>(length), '.'));
}

// Esc: the main screen; the lines entered so far stay, the flags as they are.
Place leave_editing(Headedit&) {
  return Place::kMainScreen;
}

// End: the part of the edit selection is emptied and marked as not entered.
Place clear_and_leave(Headedit& program) {
  clear_part(program.machine.block(), rule_of(program.edit_selection));
  return Place::kMainScreen;
}

// Del: the part is emptied as for End, the editing screen shows the header as it now is, and
// the current section starts again at its line 1.
Place clear_and_restart(Headedit& program) {
  clear_part(program.machine.block(), rule_of(program.edit_selection));
  if (!editing_started(program)) return Place::kMainScreen;
  show_editing_screen(program.machine);
  return rule_of(program.current_section).start;
}

// Home: the current line is emptied and the entry goes on with the next line of its section.
Place erase_line(Headedit& program) {
  if (!editing_started(program)) return Place::kMainScreen;
  const SectionRule& section = rule_of(program.current_section);
  const int line = program.*section.current_line;
  if (line == 0) return section.start;
  write_dots(program.machine.console(), section.row(line), section.column, section.length);
  section.text(program.machine.block(), line).clear();
  return go_on_after_line(program, section, line, section.after_home_on_last_line);
}

// Ins: the question, every line as it is.
Place skip_to_question(Headedit& program) {
  return editing_started(program) ? Place::kQuestion : Place::kMainScreen;
}

// Alt-H: the help page over the display, then the current line again. The dots go where the
// section column and length texts say; with those texts empty (before any editing, or after
// "Y" at the question) the column is 0, placing the cursor fails there and error recovery
// takes over.
Place help(Headedit& program) {
  machine::Console& console = program.machine.console();
  const SectionRule& section = rule_of(program.current_section);
  write_dots(console, section.row(program.*section.current_line),
             text_number(program.section_column_text), text_number(program.section_length_text));
  console.command(kSaveDisplay);
  console.command(kHelpScreen);
  while (program.machine.keyboard().wait_key() != keys::kEsc) {
    // every other key is ignored, without a tone
  }
  console.command(kRestoreDisplay);
  if (!editing_started(program)) return Place::kMainScreen;
  const int line = program.*section.current_line;
  console.locate(section.row(line), section.column);
  console.print(section.text(program.machine.block(), line));
  program.line_to_enter = line;
  return section.line;
}

struct CommandKeyAction {
  machine::Key key;
  Place (*act)(Headedit&);
};

constexpr std::array<CommandKeyAction, 6> kActions{{
    {keys::kEsc, leave_editing},
    {keys::kEnd, clear_and_leave},
    {keys::kDel, clear_and_restart},
    {keys::kAltH, help},
    {keys::kHome, erase_line},
    {keys::kIns, skip_to_question},
}};

}  // namespace

Place act_on_command_key(Headedit& program, machine::Key key) {
  for (const CommandKeyAction& action : kActions)
    if (action.key == key) return action.act(program);
  return Place::kMainScreen;  // field entry ends only with the keys above
}

int text_number(std::string_view text) {
  return static_cast<int>(machine::leading_number(text));
}

}  // namespace headedit
