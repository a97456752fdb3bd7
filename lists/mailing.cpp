/*
 * Loads the named list files one after another into a single run of records, describes lists and
 * records as text, and turns ordered records back into list files. Each record carries the index
 * of its list in Mailing::names, and the text functions look the name up through it, so names and
 * records must stay together. Records handed to lists_of are pointers, which must still be valid
 * when it copies their fields into the new parts. Those parts then tell series_left_over which
 * files of a series are being replaced. Nothing here writes to the disk.
 */
#include "lists/mailing.h"

#include <algorithm>
#include <memory>

#include "frame/counted.h"
#include "lists/list_check.h"
#include "lists/list_file.h"
#include "lists/list_names.h"
#include "lists/list_reading.h"

namespace lists {
namespace {

using mailrun::Field;
using mailrun::kFields;

}  // namespace

// All names are checked before the first file is opened, so a bad name costs no reading. The
// mailing is filled list by list: after a problem it may still hold the lists read before it, and
// only kNone means that it is complete. A name given twice is read twice, under two list numbers.
MailingProblem read_mailing(machine::Dos& dos, machine::Failures& failures, char drive,
                            const std::string& directory, const std::vector<std::string>& names,
                            Mailing& mailing, std::vector<std::string>& why) {
  mailing = {};
  why.clear();
  if (names.empty()) {
    why.push_back("name the lists of the mailing");
    return MailingProblem::kUnusable;
  }
  if (names.size() > static_cast<std::size_t>(kMostLists)) {
    why.push_back(std::to_string(names.size()) + " lists: one call takes " +
                  std::to_string(kMostLists) + " lists at most");
    return MailingProblem::kUnusable;
  }
  for (const std::string& name : names) {
    if (!is_list_name(name)) {
      why.push_back(list_name_refusal(name));
      return MailingProblem::kUnusable;
    }
  }
  // One buffer serves every list in turn. Fields of an earlier, longer list may remain in it, so
  // the copying below goes no further than this list's own record count.
  auto list = std::make_unique<mailrun::MailingList>();
  for (const std::string& name : names) {
    const machine::DosPath path{drive, directory, list_file_name(name)};
    const ListReadingOutcome outcome = read_list_file(dos, failures, path, *list);
    if (!outcome.loaded) {
      why = failure_report(outcome, path);
      why.push_back("nothing was written");
      return MailingProblem::kNotLoaded;
    }
    // Taken before the name is added, so it is the index that name gets.
    const std::size_t list_number = mailing.names.size();
    mailing.names.push_back(path.name);
    const int records = static_cast<int>(list->record_count);
    // Checked before any record of this list is copied, so the run never grows past the limit.
    if (mailing.records.size() + static_cast<std::size_t>(records) >
        static_cast<std::size_t>(kMostRecords)) {
      why.push_back("more than " + std::to_string(kMostRecords) +
                    " records: one call takes that many at most");
      return MailingProblem::kUnusable;
    }
    for (int n = 1; n <= records; ++n) {
      MailingRecord& record = mailing.records.emplace_back();
      for (int f = 0; f < kFields; ++f)
        record.fields[static_cast<std::size_t>(f)] = list->field(static_cast<Field>(f), n);
      record.list = list_number;
      record.record = n;
      // Records count from 1 and record_lines from 0.
      record.line = outcome.record_lines[static_cast<std::size_t>(n - 1)];
    }
  }
  return MailingProblem::kNone;
}

// The counts are taken from the records themselves, so a list that gave none is still named, with
// a count of 0.
std::string mailing_text(const Mailing& mailing, char drive, const std::string& directory) {
  std::vector<int> counts(mailing.names.size(), 0);
  for (const MailingRecord& record : mailing.records) ++counts[record.list];
  std::string text;
  for (std::size_t n = 0; n < mailing.names.size(); ++n) {
    if (n > 0) text += ", ";
    text += machine::DosPath{drive, directory, mailing.names[n]}.text() + " (" +
            frame::counted(counts[n], "record") + ")";
  }
  return text;
}

// Empty fields leave no stray blanks inside the name or the place: without a city, IL and 62701
// give "IL 62701".
std::string record_text(const Mailing& mailing, const MailingRecord& record) {
  std::string name = record.field(Field::kFirstName);
  const std::string& last = record.field(Field::kLastName);
  if (!last.empty()) name += (name.empty() ? "" : " ") + last;
  std::string place = record.field(Field::kCity);
  for (const Field f : {Field::kStateCode, Field::kZipCode})
    if (!record.field(f).empty()) place += (place.empty() ? "" : " ") + record.field(f);
  std::string text = mailing.names[record.list] + " record " + std::to_string(record.record) +
                     " (line " + std::to_string(record.line) + "): " + name;
  const std::string& street = record.field(Field::kStreet);
  if (!street.empty()) text += ", " + street;
  if (!place.empty()) text += ", " + place;
  return text;
}

bool lists_of(const std::vector<const MailingRecord*>& records, const std::string& stem,
              bool in_place, std::vector<ListPart>& parts, machine::InputError& error) {
  parts.clear();
  const std::string name = list_file_name(stem);
  // Division rounded up: with room for 500, 620 records give (620 + 499) / 500 = 2 lists, of 500
  // and 120. No records still give one list, an empty one.
  const std::size_t count =
      in_place ? 1
               : std::max<std::size_t>(
                     1, (records.size() + mailrun::kListRoom - 1) / mailrun::kListRoom);
  std::vector<std::string> names;
  // Only a series has its names checked here; a name used in place goes in as given, in upper
  // case.
  if (in_place) {
    names.push_back(name);
  } else if (!numbered_list_names(name, count, names, error)) {
    return false;
  }
  // Runs on across the parts, so each list starts with the record after the last one of the list
  // before.
  std::size_t next = 0;
  for (const std::string& part_name : names) {
    std::vector<Record> part;
    for (int n = 1; n <= mailrun::kListRoom && next < records.size(); ++n, ++next) {
      Record& items = part.emplace_back();
      for (std::size_t f = 0; f < items.size(); ++f) items[f] = item_of(records[next]->fields[f]);
    }
    parts.push_back({part_name, list_file_text(part), static_cast<int>(part.size())});
  }
  return true;
}

std::vector<std::string> series_left_over(machine::Dos& dos, char drive,
                                          const std::string& directory, const std::string& stem,
                                          const std::vector<ListPart>& parts) {
  const std::string name = list_file_name(stem);
  std::vector<std::string> left;
  for (const std::string& there : dos.list(drive, directory, name + "*. ")) {
    // A name shorter than the stem would make substr throw, hence the smaller of the two lengths.
    const std::string rest = there.substr(std::min(name.size(), there.size()));
    // The pattern also lets through names that merely begin alike. With the stem CLUB and the
    // parts CLUB1 and CLUB2, a folder holding CLUB, CLUB1, CLUB3 and CLUBS gives CLUB3 alone.
    const bool in_series =
        there.starts_with(name) && !rest.empty() &&
        std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool replaced = std::any_of(parts.begin(), parts.end(),
                                      [&](const ListPart& part) { return part.name == there; });
    if (in_series && !replaced) left.push_back(there);
  }
  return left;
}

}  // namespace lists
