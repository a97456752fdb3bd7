// A block as MAILER hands it on for long random runs: drive C, a header and a message of texts of
// their own, every flag "YES", and the job selector given.
#pragma once

#include <string>

#include "machine/block.h"

namespace qs_test {

inline machine::CommonBlock sample_block(const std::string& job) {
  machine::CommonBlock block;
  block[1] = "C";
  for (int n = 0; n < 10; ++n) block[3 + n] = "HEADER LINE " + std::to_string(n + 1);
  for (int n = 0; n < 13; ++n) block[18 + n] = "MESSAGE LINE " + std::to_string(n + 1);
  block[13] = block[14] = block[16] = block[17] = "YES";
  block[48] = job;
  return block;
}

}  // namespace qs_test
