// CSV files through the list tools' reader and import: any bytes are refused with a message and
// a line of the file, or make list files that MAILRUN's reader loads whole, each with the records
// the import says it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/dos_input.h"
#include "lists/list_import.h"
#include "mailrun/mailing_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qs_fuzz::DosInput input;
  static mailrun::MailingList list;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lists::ImportRequest request;
  request.list_name = "FUZZ";
  request.split = true;
  lists::ImportResult result;
  machine::InputError error;
  if (!lists::plan_import(bytes, request, result, error)) {
    if (error.message.empty() || error.line < 0) std::abort();
    return 0;
  }
  for (const lists::ListPart& part : result.lists) {
    try {
      machine::DosFile file =
          input.open(reinterpret_cast<const std::uint8_t*>(part.bytes.data()), part.bytes.size());
      const double count = mailrun::read_mailing_list(file, input.failures(), list, [](int) {});
      if (count != part.records) std::abort();
    } catch (const qs_fuzz::Stopped&) {
      std::abort();  // a list the import made does not load
    }
  }
  return 0;
}
