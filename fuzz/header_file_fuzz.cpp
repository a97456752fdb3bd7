// Header files: any bytes fill the ten header lines or stop at input past the end, and no slot
// outside the header changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/slots.h"
#include "fuzz/dos_input.h"
#include "headedit/header_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qs_fuzz::DosInput input;
  machine::CommonBlock block;
  for (int slot = 1; slot <= machine::kSlots; ++slot) block[slot] = "KEPT";
  try {
    machine::DosFile file = input.open(data, size);
    headedit::read_header(file, block);
  } catch (const qs_fuzz::Stopped& stopped) {
    if (stopped.code != machine::code::kInputPastEnd) std::abort();
  }
  for (int slot = 1; slot <= machine::kSlots; ++slot)
    if ((slot < 3 || slot > 12) && block[slot] != "KEPT") std::abort();
  return 0;
}
