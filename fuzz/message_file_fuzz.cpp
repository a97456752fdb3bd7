// Message files: any bytes fill the thirteen message lines or stop at input past the end, and no
// slot outside the message changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/dos_input.h"
#include "noteedit/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qs_fuzz::DosInput input;
  machine::CommonBlock block;
  for (int slot = 1; slot <= machine::kSlots; ++slot) block[slot] = "KEPT";
  try {
    machine::DosFile file = input.open(data, size);
    noteedit::read_message(file, block);
  } catch (const qs_fuzz::Stopped& stopped) {
    if (stopped.code != machine::code::kInputPastEnd) std::abort();
  }
  for (int slot = 1; slot <= machine::kSlots; ++slot)
    if ((slot < 18 || slot > 30) && block[slot] != "KEPT") std::abort();
  return 0;
}
