/*
 * Keeps the last two polled keys in the program's print key buffers and turns the newest into a
 * verdict for the printing walk.
 */
#include "mailrun/key_check.h"
#include "mailrun/screen_text.h"

#include <string_view>

namespace mailrun {
namespace {

constexpr std::string_view kPauseBox = "~X:S=PRTOPUT,(1,1),(4,59),(19,11)/";

}  // namespace

KeyCheck check_print_keys(Mailrun& program) {
  auto& [this_key, key_before] = program.print_key_buffers;
  // Shifted before the poll, so the older buffer holds the previous check's key; when no key
  // waits, the newer one becomes empty.
  key_before = this_key;
  const auto key = program.machine.keyboard().check_key();
  this_key = key ? key->text() : std::string();
  if (key == machine::keys::kEnd) return KeyCheck::kStop;
  if (key == machine::keys::kEsc) {
    machine::Console& console = program.machine.console();
    console.command(kSavePrintingDisplay);
    console.command(kPauseBox);
    program.machine.keyboard().wait_key();  // taken, with no further effect
    console.command(kRestorePrintingDisplay);
  }
  return KeyCheck::kGoOn;
}

void clear_print_keys(Mailrun& program) {
  for (std::string& buffer : program.print_key_buffers) buffer.clear();
}

}  // namespace mailrun
