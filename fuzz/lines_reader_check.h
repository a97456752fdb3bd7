// The check shared by the fuzz targets of the header and message readers: any bytes give all the
// lines or stop at input past the end, and no line read holds a line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/dos_input.h"

namespace qs_fuzz {

template <typename Reader>
void check_lines_reader(const std::uint8_t* data, std::size_t size, Reader read) {
  static DosInput input;
  try {
    machine::DosFile file = input.open(data, size);
    for (const auto& line : read(file))
      if (line.find_first_of("\r\n") != std::string::npos) std::abort();
  } catch (const Stopped& stopped) {
    if (stopped.code != machine::code::kInputPastEnd) std::abort();
  }
}

}  // namespace qs_fuzz
