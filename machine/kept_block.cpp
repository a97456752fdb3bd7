#include "machine/kept_block.h"

#include "machine/whole_file.h"

#include <fstream>
#include <sstream>
#include <string>

namespace machine {

std::optional<KeptBlock::Found> KeptBlock::take_once(CommonBlock& block) {
  if (taken_) return std::nullopt;
  taken_ = true;
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return error ? Found::kDamaged : Found::kMissing;
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || in.bad()) return Found::kDamaged;
  CommonBlock read;
  InputError problem;
  if (!read_block_file(text.str(), read, problem)) return Found::kDamaged;
  block = read;
  return Found::kRead;
}

bool KeptBlock::keep(const CommonBlock& block) const {
  return write_whole_file(file_, write_block_file(block));
}

}  // namespace machine
