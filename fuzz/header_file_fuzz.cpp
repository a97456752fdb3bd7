// Header files: any bytes fill the ten header lines (slots 3 to 12) or stop at input past the
// end, and no slot outside the header changes.
#include <cstddef>
#include <cstdint>

#include "frame/slots.h"
#include "fuzz/block_reader_check.h"
#include "headedit/header_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qs_fuzz::check_block_reader(data, size, headedit::read_header, frame::slot::kReturnAddressFirst,
                              frame::slot::kPermitFirst + frame::slot::kPermitLines - 1);
  return 0;
}
