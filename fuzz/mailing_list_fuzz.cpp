// Mailing-list files through the item reader: any bytes load, or stop at input past the end or at
// a record count that is no count, and never write outside the tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/dos_input.h"
#include "mailrun/mailing_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qs_fuzz::DosInput input;
  static mailrun::MailingList list;
  int highest = 0;
  try {
    machine::DosFile file = input.open(data, size);
    const double count = mailrun::read_mailing_list(file, input.failures(), list, [&](int record) {
      if (record != highest + 1 || record > mailrun::kListRoom) std::abort();
      highest = record;
    });
    if (count < 0 || count > mailrun::kListRoom || count != highest) std::abort();
  } catch (const qs_fuzz::Stopped& stopped) {
    if (stopped.code != machine::code::kInputPastEnd && stopped.code != machine::code::kDeviceIo)
      std::abort();
  }
  // Record 0 is never loaded.
  for (int field = 0; field < mailrun::kFields; ++field)
    if (!list.field(static_cast<mailrun::Field>(field), 0).empty()) std::abort();
  return 0;
}
