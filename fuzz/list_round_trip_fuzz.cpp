// Any mailing-list file through the list tools: the check reads it as MAILRUN's load does and
// says whether it loads; a list that loads is exported, imported again (its case kept) and loaded
// by MAILRUN's reader, and gives back the same records, but for the fields the import reports as
// changed and the records of nothing but blanks, which the import leaves out as empty rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/dos_input.h"
#include "lists/list_check.h"
#include "lists/list_export.h"
#include "lists/list_import.h"
#include "lists/list_reading.h"
#include "mailrun/mailing_list.h"

namespace {

bool is_empty_record(const mailrun::MailingList& list, int record) {
  for (int field = 0; field < mailrun::kFields; ++field)
    if (list.field(static_cast<mailrun::Field>(field), record).find_first_not_of(" \t") !=
        std::string::npos)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qs_fuzz::DosInput input;
  static auto list = std::make_unique<mailrun::MailingList>();
  static auto back = std::make_unique<mailrun::MailingList>();
  const machine::DosPath path = input.put(data, size);
  const lists::CheckReport report = lists::check_list(input.dos(), input.failures(), path);
  const lists::ListReadingOutcome outcome =
      lists::read_list_file(input.dos(), input.failures(), path, *list);
  if (report.loaded != outcome.loaded || report.lines.empty()) std::abort();
  if (!outcome.loaded) return 0;

  // The records the import gives back, in their order.
  std::vector<int> kept;
  for (int record = 1; record <= static_cast<int>(list->record_count); ++record)
    if (!is_empty_record(*list, record)) kept.push_back(record);
  const int records = static_cast<int>(kept.size());
  lists::ImportRequest request{"BACK", {}, false};
  request.letter_case = lists::Case::kAsInTheFile;
  lists::ImportResult result;
  machine::InputError error;
  if (!lists::plan_import(lists::export_csv(*list), request, result, error)) std::abort();
  if (result.lists.size() != 1 || result.lists[0].records != records) std::abort();
  std::set<std::pair<std::size_t, int>> changed;
  for (const lists::ChangeNote& note : result.notes) changed.insert({note.row, note.field});
  try {
    const std::string& bytes = result.lists[0].bytes;
    machine::DosFile file =
        input.open(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (mailrun::read_mailing_list(file, input.failures(), *back, [](int) {}) != records)
      std::abort();
  } catch (const qs_fuzz::Stopped&) {
    std::abort();  // the list the import made does not load
  }
  for (int record = 1; record <= records; ++record) {
    for (int field = 0; field < mailrun::kFields; ++field) {
      const auto f = static_cast<mailrun::Field>(field);
      if (list->field(f, kept[static_cast<std::size_t>(record - 1)]) != back->field(f, record) &&
          !changed.contains({static_cast<std::size_t>(record - 1), field}))
        std::abort();  // a field changed without a word
    }
  }
  return 0;
}
