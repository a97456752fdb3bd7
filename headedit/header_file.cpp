#include "headedit/header_file.h"

#include <algorithm>
#include <array>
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
constexpr int kHeaderLines = kLastHeaderSlot - kFirstHeaderSlot + 1;
constexpr char kQuote = '"';
constexpr char kApostrophe = '\'';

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

std::string header_item(std::string_view line) {
  std::string item(line);
  if (item.find(',') != std::string::npos) {
    item.erase(0, item.find_first_not_of(' '));
    std::replace(item.begin(), item.end(), kQuote, kApostrophe);
    return kQuote + item + kQuote;
  }
  // A quote after the blanks an item begins with would make the reader take it as quoted.
  if (const std::size_t first = item.find_first_not_of(' ');
      first != std::string::npos && item[first] == kQuote)
    item[first] = kApostrophe;
  return item;
}

std::string header_record(const machine::CommonBlock& block) {
  std::string record;
  for (int slot_number = kFirstHeaderSlot; slot_number <= kLastHeaderSlot; ++slot_number) {
    if (slot_number != kFirstHeaderSlot) record += ',';
    record += header_item(block[slot_number]);
  }
  return record;
}

HeaderLines read_header(machine::DosFile& file) {
  // The header count, " 1 ": its value is not used, and the rest of its line is passed over.
  file.read_line();
  HeaderLines lines;
  for (std::string& line : lines) line = file.read_item(machine::TrailingBlanks::kKeep);
  return lines;
}

Place load_header(Headedit& program) {
  program.recovery.activate(frame::Handler::kLoadSide);
  const frame::ChooserOutcome answer =
      frame::choose_file(program.machine, program.recovery, frame::Chooser::kHeadeditLoad);
  if (const auto elsewhere = unless_named(program, answer)) return *elsewhere;

  machine::CommonBlock& block = program.machine.block();
  machine::DosFile file = program.machine.dos().open(answer.file, machine::OpenMode::kInput);
  // The lines replace the header only once all ten are read: a file that fails part-way leaves
  // the header as it was.
  HeaderLines lines = read_header(file);
  set_colour(program.machine.console(), colour::kBase);
  file.close();
  for (int i = 0; i < kHeaderLines; ++i)
    block[kFirstHeaderSlot + i] = std::move(lines[static_cast<std::size_t>(i)]);
  block[slot::kReturnAddressFlag] = slot::kNo;
  block[slot::kPermitFlag] = slot::kNo;
  program.done.loaded(answer.file);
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
  program.done.saved(answer.file);
  return Place::kMainScreen;
}

}  // namespace headedit
