/*
 * Takes a message from empty screen to confirmed text in three stages, each returning the place of
 * the next. They share the current line kept in the program state: drawing sets it to the first
 * line, typing moves it on, and command keys read or change it so that entry can resume part-way.
 * Typed text goes straight into the common block, so starting again shows it.
 */
#include "noteedit/message_entry.h"

#include "frame/field_entry.h"
#include "frame/rules.h"
#include "frame/slots.h"
#include "noteedit/command_keys.h"
#include "noteedit/message_lines.h"
#include "noteedit/screen_text.h"

namespace noteedit {
namespace {

constexpr std::string_view kQuestion = "     ARE THE ABOVE ENTERIES CORRECT..? ..Y OR N..?     ";
constexpr int kQuestionRow = 18;
constexpr int kQuestionColumn = 13;

enum class Answer { kNone, kYes, kNo };

Answer answer_for(machine::Key key) {
  if (key == machine::Key::character('Y') || key == machine::Key::character('y'))
    return Answer::kYes;
  if (key == machine::Key::character('N') || key == machine::Key::character('n'))
    return Answer::kNo;
  return Answer::kNone;
}

}  // namespace

Place message_entry(Noteedit& program) {
  machine::Console& console = program.machine.console();
  set_colour(console, colour::kMessageLine);
  console.cls();
  console.command(kMessageScreen);
  // Written after the screen command, so that the stored texts lie on top of the entry screen.
  for (int line = kFirstLine; line <= kLastLine; ++line)
    show_line(console, line, message_line(program.machine.block(), line));
  program.current_line = kFirstLine;
  return Place::kEntryLine;
}

Place enter_lines(Noteedit& program) {
  for (int line = program.current_line.value_or(kFirstLine); line <= kLastLine; ++line) {
    // Recorded before the field is entered, because the command keys work on this line.
    program.current_line = line;
    const frame::FieldOutcome outcome =
        frame::field_entry(program.machine, frame::kNoteeditFields, line_row(line), kLineColumn,
                           kLineLength, frame::EndAllowed::kYes);
    if (outcome.command)
      return act_on_command_key(program, *outcome.command, {line_row(line), kLineLength});
    // An empty entry keeps the stored text; Home is the key that empties a single line.
    if (!outcome.text.empty()) message_line(program.machine.block(), line) = outcome.text;
  }
  return Place::kConfirmation;
}

Place confirmation(Noteedit& program) {
  machine::Console& console = program.machine.console();
  write_at(console, kQuestionRow, kQuestionColumn, colour::kQuestion, kQuestion);
  for (;;) {
    switch (answer_for(program.machine.keyboard().wait_key())) {
      case Answer::kYes:
        set_colour(console, colour::kClearing);
        // Only "Y" sets this; "N" leaves the flag as it was.
        program.machine.block()[frame::slot::kMessageFlag] = frame::slot::kYes;
        return Place::kMessageMenu;
      case Answer::kNo:
        set_colour(console, colour::kClearing);
        console.cls();
        console.command(kMessageScreen, machine::LineEnd::kYes);
        return Place::kMessageEntry;
      case Answer::kNone:
        frame::sound(program.machine, frame::tone::kWrongKeyQuestion);
        break;
    }
  }
}

}  // namespace noteedit
