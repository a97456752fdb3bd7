#include "lists/list_reading.h"

#include <algorithm>
#include <optional>

#include "frame/recovery_table.h"
#include "lists/stop_at_failure.h"

namespace lists {
namespace {

// Where a reading stands in its file.
class Lines {
 public:
  explicit Lines(const machine::DosFile& file)
      : file_(file), last_(std::max(1, file.line_count())) {}
  // The line the next read starts on; at the end of the file its last line.
  int now() const { return std::min(file_.line_number(), last_); }

 private:
  const machine::DosFile& file_;
  int last_;
};

struct ItemsLeft {
  int items = 0;       // through the line of the last item that is not empty
  int first_line = 0;  // the line of the first that is not empty
};

// Reads every item still in the file. Empty items on lines after the last filled item (blank
// lines at the end) are no items of a record.
ItemsLeft items_left(machine::DosFile& file, const Lines& lines) {
  ItemsLeft left;
  int read = 0;
  int last_filled_line = 0;
  while (!file.at_end()) {
    const int line = lines.now();
    ++read;
    if (file.read_item().empty()) {
      if (line == last_filled_line) left.items = read;
      continue;
    }
    if (left.items == 0) left.first_line = line;
    left.items = read;
    last_filled_line = line;
  }
  return left;
}

}  // namespace

ListReadingOutcome read_list_file(machine::Dos& dos, machine::Failures& failures,
                                  const machine::DosPath& path, mailrun::MailingList& list) {
  ListReadingOutcome outcome;
  StopAtFailure stop(failures);
  machine::DosFile file;
  std::optional<Lines> lines;
  try {
    file = dos.open(path, machine::OpenMode::kInput);
    lines.emplace(file);
    list.record_count = mailrun::read_mailing_list(
        file, failures, list, [&](int) { outcome.record_lines.push_back(lines->now()); },
        &outcome.reading);
    list.name = path.name;
    const ItemsLeft left = items_left(file, *lines);
    outcome.items_left_over = left.items;
    outcome.left_over_line = left.first_line;
    file.close();
    outcome.loaded = true;
  } catch (const Stopped& stopped) {
    outcome.failure_code = stopped.failure.code;
    if (lines) outcome.line = lines->now();
    // A refused record count, the first item, which only blanks can precede: its line is the
    // first, and what the file holds after it goes into the report.
    if (stopped.failure.code == machine::code::kDeviceIo && outcome.reading.record == 0 && lines) {
      outcome.line = 1;
      try {
        outcome.items_after_count = items_left(file, *lines).items;
      } catch (const Stopped&) {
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
