#include "lists/list_reading.h"

#include <algorithm>

#include "frame/recovery_table.h"
#include "lists/stop_at_failure.h"

namespace lists {
namespace {

// The line the reading stands on; at the end of the file its last line.
int line_of(const machine::DosFile& file) {
  return std::min(file.line_number(), std::max(1, file.line_count()));
}

struct ItemsLeft {
  int all = 0;
  int filled = 0;        // those that are not empty
  int first_filled = 0;  // the line of the first of them
};

// Reads every item still in the file.
ItemsLeft items_left(machine::DosFile& file) {
  ItemsLeft left;
  while (!file.at_end()) {
    const int line = line_of(file);
    ++left.all;
    if (file.read_item().empty()) continue;
    if (left.filled++ == 0) left.first_filled = line;
  }
  return left;
}

}  // namespace

ListReadingOutcome read_list_file(machine::Dos& dos, machine::Failures& failures,
                                  const machine::DosPath& path, mailrun::MailingList& list) {
  ListReadingOutcome outcome;
  StopAtFailure stop(failures);
  machine::DosFile file;
  try {
    file = dos.open(path, machine::OpenMode::kInput);
    list.record_count = mailrun::read_mailing_list(
        file, failures, list, [&](int) { outcome.record_lines.push_back(line_of(file)); },
        &outcome.reading);
    list.name = path.name;
    const ItemsLeft left = items_left(file);
    outcome.items_left_over = left.filled;
    outcome.left_over_line = left.first_filled;
    file.close();
    outcome.loaded = true;
  } catch (const Stopped& stopped) {
    outcome.failure_code = stopped.failure.code;
    if (file.is_open()) {
      outcome.line = line_of(file);
      // A refused record count: what the file holds after it, for the report.
      if (stopped.failure.code == machine::code::kDeviceIo && outcome.reading.record == 0) {
        try {
          outcome.items_after_count = items_left(file).all;
        } catch (const Stopped&) {
        }
      }
    }
  }
  return outcome;
}

std::string failure_words(int failure_code) {
  const auto& row = frame::recovery_table::row_for(failure_code);
  if (!row.message.empty()) return std::string(row.message);
  return " " + std::string(machine::failure_meaning(failure_code));
}

}  // namespace lists
