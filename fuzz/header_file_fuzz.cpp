// Header files: any bytes give the ten header lines or stop at input past the end.
#include <cstddef>
#include <cstdint>

#include "fuzz/lines_reader_check.h"
#include "headedit/header_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qs_fuzz::check_lines_reader(data, size, headedit::read_header);
  return 0;
}
