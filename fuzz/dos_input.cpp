/*
 * Writes fuzz bytes to a real file in a temporary folder mapped as drive C, and turns a reported
 * failure into a thrown Stopped.
 */
#include "fuzz/dos_input.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace qs_fuzz {

DosInput::DosInput() : dos_(failures_) {
  // The process id keeps fuzz processes running side by side out of each other's folder.
  folder_ = std::filesystem::temp_directory_path() / ("qs-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder_);
  dos_.map_drive('C', folder_);
  failures_.set_handler(this);
}

DosInput::~DosInput() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

machine::DosPath DosInput::put(const std::uint8_t* data, std::size_t size) {
  std::ofstream out(folder_ / "INPUT", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The stream closes on return, so the bytes are written out before open() reads them.
  return machine::DosPath{'C', "", "INPUT"};
}

machine::DosFile DosInput::open(const std::uint8_t* data, std::size_t size) {
  return dos_.open(put(data, size), machine::OpenMode::kInput);
}

void DosInput::on_failure(const machine::Failure& failure) {
  throw Stopped{failure.code};
}

}  // namespace qs_fuzz
