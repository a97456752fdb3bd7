#include "mailrun/mailing_list.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <source_location>

#include "machine/number_reading.h"

namespace mailrun {
namespace {

constexpr double kTextSpace = 60000;

// The record count when the text is a whole number the tables have room for.
std::optional<double> record_count_of(const std::string& text) {
  const std::optional<double> count = machine::whole_number(text);
  if (!count || *count < 0 || *count > kListRoom || std::floor(*count) != *count)
    return std::nullopt;
  return *count;
}

}  // namespace

double read_mailing_list(machine::DosFile& file, machine::Failures& failures, MailingList& list,
                         const RecordCounter& counter, ListReading* reading) {
  ListReading ignored;
  ListReading& where = reading != nullptr ? *reading : ignored;
  where = {};
  where.count_text = file.read_number_item();
  std::optional<double> count = record_count_of(where.count_text);
  // raise returns only when the handler asks for the step again; the count stays refused.
  while (!count) {
    failures.raise(machine::code::kDeviceIo, std::source_location::current());
    count = record_count_of(where.count_text);
  }
  const int records = static_cast<int>(*count);
  for (int record = 1; record <= records; ++record) {
    where.record = record;
    where.fields = 0;
    if (counter) counter(record);
    for (auto& table : list.tables) {
      table[static_cast<std::size_t>(record)] = file.read_item();
      ++where.fields;
    }
  }
  return *count;
}

double free_text_memory(const MailingList& list, const machine::CommonBlock& block) {
  double held = 0;
  for (const auto& table : list.tables)
    for (const std::string& entry : table) held += static_cast<double>(entry.size());
  for (int slot = 1; slot <= machine::kSlots; ++slot)
    held += static_cast<double>(block[slot].size());
  // Nothing is left when the list holds more than the space: a figure below 0 cannot be true.
  return std::max(0.0, kTextSpace - held);
}

}  // namespace mailrun
