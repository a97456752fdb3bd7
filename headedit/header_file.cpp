#include "headedit/header_file.h"

#include <optional>
#include <string>

#include "frame/chooser.h"
#include "frame/slots.h"
#include "headedit/command_keys.h"
#include "headedit/screen_text.h"

namespace headedit {
namespace {

namespace slot = frame::slot;

constexpr int kFirstHeaderSlot = slot::kReturnAddressFirst;
constexpr int kLastHeaderSlot = slot::kPermitFirst + slot::kPermitLines - 1;
constexpr int kHeaderCount = 1;  // a header file holds one header

// What the chooser's answer leads to when it is not a file name; nullopt for a name.
std::optional<Place> unless_named(Headedit& program, const frame::ChooserOutcome& answer) {
  switch (answer.kind) {
    case frame::ChooserOutcome::Kind::kName:
      return std::nullopt;
    case frame::ChooserOutcome::Kind::kQuit:
      return Place::kMainScreen;
    case frame::ChooserOutcome::Kind::kCommandKey:
      break;
  }
  return act_on_command_key(program, answer.key);
}

}  // namespace

std::string header_record(const machine::CommonBlock& block) {
  std::string record;
  for (int slot_number = kFirstHeaderSlot; slot_number <= kLastHeaderSlot; ++slot_number) {
    if (slot_number != kFirstHeaderSlot) record += ',';
    record += block[slot_number];
  }
  return record;
}

Place load_header(Headedit& program) {
  program.recovery.activate(frame::Handler::kLoadSide);
  const frame::ChooserOutcome answer =
      frame::choose_file(program.machine, program.recovery, frame::Chooser::kHeadeditLoad);
  if (const auto elsewhere = unless_named(program, answer)) return *elsewhere;

  machine::CommonBlock& block = program.machine.block();
  machine::DosFile file = program.machine.dos().open(answer.file, machine::OpenMode::kInput);
  // The header count, " 1 ": its value is not used, and the rest of its line is passed over.
  file.read_line();
  // Each item replaces its line at once: a file that ends early leaves the lines read so far.
  // Items lose the blanks they begin with and keep the rest as read.
  for (int slot_number = kFirstHeaderSlot; slot_number <= kLastHeaderSlot; ++slot_number)
    block[slot_number] = file.read_item(machine::TrailingBlanks::kKeep);
  set_colour(program.machine.console(), colour::kBase);
  file.close();
  block[slot::kReturnAddressFlag] = slot::kNo;
  block[slot::kPermitFlag] = slot::kNo;
  return Place::kMainScreen;
}

Place save_header(Headedit& program) {
  program.recovery.activate(frame::Handler::kSaveSide);
  const frame::ChooserOutcome answer =
      frame::choose_file(program.machine, program.recovery, frame::Chooser::kHeadeditSave);
  if (const auto elsewhere = unless_named(program, answer)) return *elsewhere;

  // Opened for output, the file replaces one of the same name only when it is closed after the
  // last line: a write that fails leaves the earlier file as it was.
  machine::DosFile file = program.machine.dos().open(answer.file, machine::OpenMode::kOutput);
  file.write_number(kHeaderCount);
  file.write_line();
  file.write_line(header_record(program.machine.block()));
  file.close();
  return Place::kMainScreen;
}

}  // namespace headedit
