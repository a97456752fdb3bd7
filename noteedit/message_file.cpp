#include "noteedit/message_file.h"

#include <array>
#include <string>

#include "frame/chooser.h"
#include "frame/slots.h"
#include "noteedit/command_keys.h"
#include "noteedit/message_lines.h"
#include "noteedit/screen_text.h"

namespace noteedit {
namespace {

namespace slot = frame::slot;
using Outcome = frame::ChooserOutcome;

constexpr int kMessageCount = 1;  // a message file holds one message

// The file-name field of the load and save screens: row 21, column 58, 8 characters.
constexpr EndedField kFileNameField{21, 8};

// Where the program goes when the chooser gave no file name.
Place without_file(Noteedit& program, const Outcome& outcome) {
  if (outcome.kind == Outcome::Kind::kCommandKey)
    return act_on_command_key(program, outcome.key, kFileNameField);
  program.machine.console().cls();  // "Q": the message menu, after clearing the screen
  return Place::kMessageMenu;
}

}  // namespace

MessageLines read_message(machine::DosFile& file) {
  // The message count, " 1 ": its value is not used, and the rest of its line (a byte-order
  // mark, a second number) is passed over with it.
  file.read_line();
  MessageLines lines;
  for (std::string& line : lines) line = file.read_line();
  return lines;
}

Place load_message(Noteedit& program) {
  const Outcome outcome =
      frame::choose_file(program.machine, program.recovery, frame::Chooser::kNoteeditLoad);
  if (outcome.kind != Outcome::Kind::kName) return without_file(program, outcome);

  machine::CommonBlock& block = program.machine.block();
  machine::DosFile file = program.machine.dos().open(outcome.file, machine::OpenMode::kInput);
  // The lines replace the message only once all thirteen are read: a file that fails part-way
  // leaves the message as it was.
  MessageLines lines = read_message(file);
  set_colour(program.machine.console(), colour::kClearing);
  file.close();
  for (int line = kFirstLine; line <= kLastLine; ++line)
    message_line(block, line) = std::move(lines[static_cast<std::size_t>(line - kFirstLine)]);

  program.recovery.activate(frame::Handler::kSaveSide);
  block[slot::kMessageFlag] = slot::kNo;
  block[slot::kSecondMessageFlag] = slot::kNo;
  program.done.loaded(outcome.file);
  return Place::kMessageMenu;
}

Place save_message(Noteedit& program) {
  const Outcome outcome =
      frame::choose_file(program.machine, program.recovery, frame::Chooser::kNoteeditSave);
  if (outcome.kind != Outcome::Kind::kName) return without_file(program, outcome);

  const machine::CommonBlock& block = program.machine.block();
  // The file replaces the old one of its name only at close(); a failure on the way leaves
  // the old file as it was.
  machine::DosFile file = program.machine.dos().open(outcome.file, machine::OpenMode::kOutput);
  file.write_number(kMessageCount);
  file.write_line();
  for (int line = kFirstLine; line <= kLastLine; ++line) file.write_line(block[line_slot(line)]);
  file.close();
  program.done.saved(outcome.file);
  return Place::kMessageMenu;
}

}  // namespace noteedit
