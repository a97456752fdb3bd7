#include "headedit/header_editing.h"

#include <string_view>

#include "frame/field_entry.h"
#include "frame/rules.h"
#include "frame/slots.h"
#include "headedit/command_keys.h"
#include "headedit/screen_text.h"

namespace headedit {
namespace {

constexpr std::string_view kEditingScreen = "~X:S=PERMIT/";
constexpr std::string_view kQuestionBox = "~X:S=PRTMENU,(10,51),(14,80),(16,25)/";

bool is_yes(machine::Key key) {
  return key == machine::Key::character('Y') || key == machine::Key::character('y');
}
bool is_no(machine::Key key) {
  return key == machine::Key::character('N') || key == machine::Key::character('n');
}

}  // namespace

void show_editing_screen(machine::Machine& machine, machine::LineEnd end) {
  machine.console().command(kEditingScreen, end);
  show_header(machine);
}

Place open_header_editing(Headedit& program, EditSelection selection) {
  const SelectionRule& rule = rule_of(selection);
  show_editing_screen(program.machine, rule.editing_screen_end);
  program.edit_selection = selection;
  return rule.first_section;
}

// The column and length are also kept as texts because the help key turns them back into numbers
// to place its dots.
Place start_section(Headedit& program, const SectionRule& section) {
  program.current_section = section.section;
  program.section_column_text = section.column_text;
  program.section_length_text = section.length_text;
  program.line_to_enter = 1;
  return section.line;
}

// The current line is recorded before the entry begins, since Home and Alt-H read it to know which
// line to empty or show again.
Place enter_section_line(Headedit& program, const SectionRule& section) {
  const int line = program.line_to_enter;
  program.*section.current_line = line;
  set_colour(program.machine.console(), colour::kField);
  const frame::FieldOutcome outcome = frame::field_entry(
      program.machine, frame::kHeadeditFields, section.row(line), section.column, section.length);
  if (outcome.is_command()) return act_on_command_key(program, *outcome.command);
  // An empty text keeps the stored line.
  if (!outcome.text.empty()) section.text(program.machine.block(), line) = outcome.text;
  return go_on_after_line(program, section, line, section.after_last_line);
}

Place go_on_after_line(Headedit& program, const SectionRule& section, int line, Place after_last) {
  if (line >= section.lines) return after_last;
  program.line_to_enter = line + 1;
  return section.line;
}

// The flag is set on reaching the end, even if every line was left empty.
Place end_return_address(Headedit& program) {
  program.machine.block()[kReturnAddress.flag_slot] = frame::slot::kYes;
  return rule_of(program.edit_selection).after_return_address;
}

Place end_permit_stamp(Headedit& program) {
  program.machine.block()[kPermitStamp.flag_slot] = frame::slot::kYes;
  return Place::kQuestion;
}

Place ask_question(Headedit& program) {
  machine::Console& console = program.machine.console();
  show_editing_screen(program.machine);
  console.command(kQuestionBox);
  const SelectionRule& rule = rule_of(program.edit_selection);
  for (;;) {
    const machine::Key key = program.machine.keyboard().wait_key();
    if (is_yes(key)) {
      program.section_column_text.clear();
      program.section_length_text.clear();
      // Ins can reach the question without passing a section end, so the flags are set here too.
      set_flags(program.machine.block(), rule, frame::slot::kYes);
      set_colour(console, colour::kBase);
      return Place::kMainScreen;
    }
    if (is_no(key)) {
      // The lines keep what was entered; the entry starts again.
      set_colour(console, colour::kBase);
      show_editing_screen(program.machine, machine::LineEnd::kYes);
      return rule.first_section;
    }
    frame::sound(program.machine, frame::tone::kWrongKeyQuestion);
  }
}

}  // namespace headedit
