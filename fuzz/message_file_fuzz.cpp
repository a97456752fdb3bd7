// Message files: any bytes give the thirteen message lines or stop at input past the end.
#include <cstddef>
#include <cstdint>

#include "fuzz/lines_reader_check.h"
#include "noteedit/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qs_fuzz::check_lines_reader(data, size, noteedit::read_message);
  return 0;
}
