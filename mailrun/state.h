// What MAILRUN keeps for one program run besides the common block.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "frame/recovery.h"
#include "machine/machine.h"
#include "mailrun/jobs.h"
#include "mailrun/mailing_list.h"
#include "mailrun/places.h"

namespace mailrun {

inline constexpr int kStampLines = 4;
using StampLines = std::array<std::string, kStampLines>;

// The texts the markers and switches hold when set.
namespace marker {
inline constexpr std::string_view kNoStamp = "S";
inline constexpr std::string_view kAddressesOnly = "Y";
inline constexpr std::string_view kOmitMessage = "N";
inline constexpr std::string_view kSwitchOn = "ON";
}  // namespace marker

// The stamp source toggle: which stamp key 4 of the stamp review loads next.
namespace toggle {
inline constexpr std::string_view kPermitNext = "2";
inline constexpr std::string_view kDefaultNext = "1";
}  // namespace toggle

struct Mailrun {
  machine::Machine& machine;
  frame::Recovery& recovery;
  const Job* job;             // chosen by the job selector; nullptr for none
  std::size_t next_step = 0;  // the step of the job that runs next

  StampLines stamp_lines{};           // the working stamp lines
  std::string stamp_source_toggle{};  // "2" or "1"
  std::string drive_text{};           // "C:"
  std::string directory_prefix{};     // "DATA\" or empty
  std::string no_stamp_marker{};
  std::string addresses_only_marker{};
  std::string omit_message_marker{};
  // The stop-and-pause key check's two last-key buffers: the key its last check read (empty for
  // none) and the key of the check before.
  std::array<std::string, 2> print_key_buffers{};

  MailingList list{};
  Place after_list_load = Place::kJobSteps;  // where a completed load goes on

  std::string blank_address_switch{};            // "ON" or empty
  std::string no_header_switch{};                // "ON" or empty
  std::array<int, kStampLines> stamp_columns{};  // printer columns of the stamp lines

  double copies = 0;  // the copies count of a card-face job
};

}  // namespace mailrun
