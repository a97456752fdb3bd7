// Message files: any bytes fill the thirteen message lines (slots 18 to 30) or stop at input past
// the end, and no slot outside the message changes.
#include <cstddef>
#include <cstdint>

#include "frame/slots.h"
#include "fuzz/block_reader_check.h"
#include "noteedit/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qs_fuzz::check_block_reader(data, size, noteedit::read_message, frame::slot::kMessageFirst,
                              frame::slot::kMessageFirst + frame::slot::kMessageLines - 1);
  return 0;
}
