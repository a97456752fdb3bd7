// Block files: any text is read or refused with a line, and a block read is written back as a
// file that reads to the same block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "machine/block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  machine::CommonBlock block;
  machine::InputError error;
  if (!machine::read_block_file(text, block, error)) {
    if (error.message.empty() || error.line < 0 || error.line > 49) std::abort();
    return 0;
  }
  machine::CommonBlock again;
  if (!machine::read_block_file(machine::write_block_file(block), again, error)) std::abort();
  if (!(again == block)) std::abort();
  return 0;
}
