// The check shared by the fuzz targets of the readers that fill slots of the common block from a
// file: any bytes fill the reader's slots or stop at input past the end, and no other slot changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/dos_input.h"
#include "machine/block.h"

namespace qs_fuzz {

template <typename Reader>
void check_block_reader(const std::uint8_t* data, std::size_t size, Reader read, int first_slot,
                        int last_slot) {
  static DosInput input;
  machine::CommonBlock block;
  for (int slot = 1; slot <= machine::kSlots; ++slot) block[slot] = "KEPT";
  try {
    machine::DosFile file = input.open(data, size);
    read(file, block);
  } catch (const Stopped& stopped) {
    if (stopped.code != machine::code::kInputPastEnd) std::abort();
  }
  for (int slot = 1; slot <= machine::kSlots; ++slot)
    if ((slot < first_slot || slot > last_slot) && block[slot] != "KEPT") std::abort();
}

}  // namespace qs_fuzz
