/*
 * Turns one reading of a list file into lines of text for the user. check_list reads the list; a
 * reading that does not load goes to failure_report and ends there. Otherwise the report opens
 * with a line on the record count, then a line on left-over items if there are some, then what
 * RecordChecks finds, record by record. RecordChecks appends straight to the report's lines
 * through a reference, so the order of the calls is the order of the report.
 */
#include "lists/list_check.h"

#include <memory>

#include "frame/counted.h"
#include "lists/list_fields.h"
#include "lists/list_reading.h"
#include "lists/state_codes.h"
#include "lists/zip_codes.h"

namespace lists {
namespace {

using mailrun::Field;

std::string in_quotes(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::vector<std::string> failure_report(const ListReadingOutcome& outcome,
                                        const machine::DosPath& path) {
  std::vector<std::string> lines;
  std::string line = path.text() + ":";
  if (outcome.line > 0) line += std::to_string(outcome.line) + ":";
  line += failure_words(outcome.failure_code);
  lines.push_back(line);
  const mailrun::ListReading& reading = outcome.reading;
  // Record 0 means the reading failed at the count itself, so the items behind it are counted for
  // a hint: 25 items give 2 records of ten fields and 5 fields more.
  if (outcome.failure_code == machine::code::kDeviceIo && reading.record == 0) {
    lines.push_back(
        "the record count " + in_quotes(reading.count_text) + " is not a whole number from 0 to " +
        std::to_string(mailrun::kListRoom) + "; the file holds " +
        frame::counted(outcome.items_after_count / mailrun::kFields, "record") +
        " of ten fields after it" +
        (outcome.items_after_count % mailrun::kFields != 0
             ? " and " + frame::counted(outcome.items_after_count % mailrun::kFields, "field") +
                   " more"
             : std::string()));
  } else if (outcome.failure_code == machine::code::kInputPastEnd) {
    if (reading.record == 0) {
      lines.push_back("the file ends before its record count");
    } else {
      // With a count of 3 and an end after four fields of the second record, this says record 2
      // and 4 of its ten fields.
      lines.push_back("the record count says " + reading.count_text +
                      ", but the file ends in record " + std::to_string(reading.record) +
                      " after " + std::to_string(reading.fields) + " of its ten fields");
    }
  }
  return lines;
}

namespace {

// Holds references only, so the list, the outcome and the lines must outlive it.
class RecordChecks {
 public:
  RecordChecks(const mailrun::MailingList& list, const ListReadingOutcome& outcome,
               std::vector<std::string>& lines)
      : list_(list), outcome_(outcome), lines_(lines) {}

  // Records are numbered from 1. The checks are independent of each other, so one record can add
  // several notes.
  void check(int record) {
    // Lengths are measured on the lines put together for the card, since fields that are short
    // enough singly can be too long once joined.
    const auto address = mailrun::address_lines(list_, record);
    long_line(record, "name line", address.name);
    long_line(record, "street", address.street);
    long_line(record, "city, state and ZIP line", address.place);
    if (field(record, Field::kLastName).empty()) note(record, "the last name is empty");
    const std::string& zip = field(record, Field::kZipCode);
    if (!is_zip_code(zip)) note(record, "the ZIP code " + in_quotes(zip) + " is not 5 or 9 digits");
    const std::string& state = field(record, Field::kStateCode);
    if (!state_codes().contains(state)) {
      // Asked only for a text that is not itself a listed code; a code found for it is added to
      // the note as a hint.
      const auto code = state_code_named(state);
      note(record, "the state code " + in_quotes(state) + " is not one of the STATES screen" +
                       (code ? " (" + *code + " is its code)" : ""));
    }
  }

 private:
  const std::string& field(int record, Field f) const { return list_.field(f, record); }

  void long_line(int record, const char* what, const std::string& text) {
    // A text of exactly kAddressRoom characters passes; one more is reported.
    if (static_cast<int>(text.size()) <= kAddressRoom) return;
    note(record, std::string("the ") + what + " " + in_quotes(text) + " is " +
                     std::to_string(text.size()) + " characters; from column " +
                     std::to_string(mailrun::kAddressColumn) + " the card prints " +
                     std::to_string(kAddressRoom) + " before the line breaks");
  }

  void note(int record, const std::string& text) {
    // record_lines holds record 1 at index 0 and must have an entry for each record checked.
    const int line = outcome_.record_lines[static_cast<std::size_t>(record - 1)];
    lines_.push_back("record " + std::to_string(record) + " (line " + std::to_string(line) +
                     "): " + text);
  }

  const mailrun::MailingList& list_;
  const ListReadingOutcome& outcome_;
  std::vector<std::string>& lines_;
};

}  // namespace

CheckReport check_list(machine::Dos& dos, machine::Failures& failures,
                       const machine::DosPath& path) {
  CheckReport report;
  auto list = std::make_unique<mailrun::MailingList>();
  const ListReadingOutcome outcome = read_list_file(dos, failures, path, *list);
  if (!outcome.loaded) {
    report.lines = failure_report(outcome, path);
    return report;
  }
  report.loaded = true;
  const int records = static_cast<int>(list->record_count);
  // A loaded report has this line first and findings after it; check_written counts on that when
  // it takes one off the number of lines.
  report.lines.push_back(path.text() + ": " + frame::counted(records, "record") +
                         ", as its record count says");
  // The division drops a remainder: 23 left-over items suggest 2 more records.
  if (outcome.items_left_over > 0)
    report.lines.push_back("line " + std::to_string(outcome.left_over_line) + ": " +
                           frame::counted(outcome.items_left_over, "item") +
                           " after the last record, which MAILRUN does not read (" +
                           frame::counted(outcome.items_left_over / mailrun::kFields, "record") +
                           " more? the record count may be too small)");
  RecordChecks checks(*list, outcome, report.lines);
  for (int record = 1; record <= records; ++record) checks.check(record);
  return report;
}

}  // namespace lists
