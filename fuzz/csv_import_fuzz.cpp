// CSV files through the list tools' reader and import, with every separator and a few encodings:
// any bytes are refused with a message and a line of the file, or make list files that MAILRUN's
// reader loads whole, each with the records the import says it holds and no field longer than a
// list carries. The first byte chooses the separator, the encoding and the case; the rest is the
// file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/dos_input.h"
#include "lists/list_import.h"
#include "mailrun/mailing_list.h"

namespace {

constexpr char kSeparators[] = {0, ',', ';', '\t', '|'};
constexpr const char* kEncodings[] = {"", "windows-1252", "iso-8859-1", "utf-16"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qs_fuzz::DosInput input;
  static mailrun::MailingList list;
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  lists::ImportRequest request;
  request.list_name = "FUZZ";
  request.split = true;
  request.csv.separator = kSeparators[choice % std::size(kSeparators)];
  request.csv.encoding = kEncodings[(choice / std::size(kSeparators)) % std::size(kEncodings)];
  request.letter_case = (choice & 0x80) != 0 ? lists::Case::kAsInTheFile : lists::Case::kCapitals;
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
    for (int record = 1; record <= part.records; ++record)
      for (int field = 0; field < mailrun::kFields; ++field)
        if (list.field(static_cast<mailrun::Field>(field), record).size() > lists::kLongestField)
          std::abort();
  }
  return 0;
}
