#include "mailer/kept_settings.h"

namespace mailer {

namespace {

using Found = machine::KeptBlock::Found;

constexpr std::string_view kNoneKept = "NO SETTINGS KEPT YET: STARTING FROM THE DEFAULTS";
constexpr std::string_view kDamaged =
    "THE KEPT SETTINGS COULD NOT BE READ: STARTING FROM THE DEFAULTS";
constexpr std::string_view kNotKept = "THE SETTINGS COULD NOT BE KEPT ON DRIVE C";

}  // namespace

std::string take_or_keep_block(machine::Machine& machine) {
  machine::KeptBlock* kept = machine.kept_block();
  if (kept == nullptr) return {};
  machine::CommonBlock block;
  if (const auto found = kept->take_once(block)) {
    switch (*found) {
      case Found::kRead:
        machine.block() = block;
        return {};
      case Found::kMissing:
        return std::string(kNoneKept);
      case Found::kDamaged:
        return std::string(kDamaged);
    }
  }
  return kept->keep(machine.block()) ? std::string() : std::string(kNotKept);
}

void keep_block(machine::Machine& machine) {
  if (machine::KeptBlock* kept = machine.kept_block()) kept->keep(machine.block());
}

}  // namespace mailer
