// A fuzz input as an open text file of a drive, for the readers that take one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "machine/dos.h"
#include "machine/failure.h"

namespace qs_fuzz {

// Thrown by the handler of a DosInput: the reader stopped at a failure with this code.
struct Stopped {
  int code;
};

class DosInput : machine::FailureHandler {
 public:
  DosInput();
  ~DosInput() override;
  DosInput(const DosInput&) = delete;
  DosInput& operator=(const DosInput&) = delete;

  // The bytes as the file INPUT of drive C, opened for reading.
  machine::DosFile open(const std::uint8_t* data, std::size_t size);
  // The bytes as the file INPUT of drive C, for a reader that opens it itself.
  machine::DosPath put(const std::uint8_t* data, std::size_t size);
  machine::Failures& failures() { return failures_; }
  machine::Dos& dos() { return dos_; }

 private:
  void on_failure(const machine::Failure& failure) override;

  std::filesystem::path folder_;
  machine::Failures failures_;
  machine::Dos dos_;
};

}  // namespace qs_fuzz
