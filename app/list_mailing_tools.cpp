/*
 * Sorts a mailing, finds or removes its duplicate records, and counts its records into ZIP
 * bundles. Each of the three tools maps drive C, reads the named lists into one Mailing through
 * read_named_mailing, and works on that in memory. Sorting and removing cut the result into parts,
 * which write_parts puts on the drive before anything is reported; counting writes at most one CSV
 * file. A step that fails has already printed its reason, so the tool just returns the nonzero
 * status it got.
 */
#include "app/list_mailing_tools.h"

#include <iostream>

#include "app/list_tool_support.h"
#include "app/output_file.h"
#include "app/stop_signals.h"
#include "frame/counted.h"
#include "lists/bundles.h"
#include "lists/code_page.h"
#include "lists/duplicates.h"
#include "lists/list_names.h"
#include "lists/mailing.h"
#include "lists/mailing_order.h"
#include "lists/stop_at_failure.h"

namespace app {
namespace {

// The lists named on the command line read as one mailing; 0, or the exit status with the
// reason given.
int read_named_mailing(const ListArgs& args, DataDrive& drive, lists::Mailing& mailing) {
  if (args.names.empty()) return list_unusable(args, "expects NAME... (the lists of the mailing)");
  std::vector<std::string> why;
  switch (
      lists::read_mailing(drive.dos, drive.failures, kListDrive, {}, args.names, mailing, why)) {
    case lists::MailingProblem::kNone:
      return kListDone;
    case lists::MailingProblem::kUnusable:
      // Only the first reason is told here, so read_mailing has to supply at least one with
      // kUnusable; for lists that do not load, all the reasons are printed.
      return list_unusable(args, why.front());
    case lists::MailingProblem::kNotLoaded:
      print_lines(std::cerr, why);
      return kListNotLoaded;
  }
  // Each case above returns, so this is reached only by a value outside them, which counts as
  // unusable too.
  return kListUnusable;
}

// Text of the lists, code page 437, as the terminal shows it.
class Utf8 {
 public:
  // Text that cannot be converted is shown as it stands rather than dropped from the listing.
  std::string operator()(const std::string& text) {
    const auto converted = to_utf8_.convert(text);
    return converted ? converted->text : text;
  }

 private:
  lists::CodePageConverter to_utf8_{lists::CodePageConverter::Direction::kCp437ToUtf8};
};

// The new lists written, the lists of the series left from before, and the next step.
void report_written(const std::vector<lists::ListPart>& parts,
                    const std::vector<std::string>& left_over) {
  for (const lists::ListPart& part : parts)
    std::cout << frame::counted(part.records, "record") << " written to " << part.name << "\n";
  for (const std::string& name : left_over)
    std::cout << "C:\\" << name
              << " is there from before and is no part of this mailing: do not print it with "
                 "it\n";
  std::cout << "next: print " << names_of(parts)
            << " from MAILER (PRINT TOTAL MAILER or another print job)"
            << (parts.size() > 1 ? ", in that order, one list after another" : "") << "\n";
}

// Writes the parts all or none; 0, or the exit status with its message.
int write_parts(const ListArgs& args, DataDrive& drive, const std::vector<lists::ListPart>& parts,
                bool replace, StopSignals& signals, std::vector<std::string>& left_over) {
  if (const int status = write_all_or_none(args, drive, parts, replace, signals)) return status;
  // The lists are written by now, so this search for older lists of the series can no longer
  // change the status: a Stopped thrown in it is swallowed and the caller's left_over stays empty.
  // Without --into there is no series to search.
  if (args.into) {
    try {
      lists::StopAtFailure stop(drive.failures);
      left_over = lists::series_left_over(drive.dos, kListDrive, {}, *args.into, parts);
    } catch (const lists::Stopped&) {
    }
  }
  return kListDone;
}

}  // namespace

int sort_mailing(const ListArgs& args) {
  // Made before the drive and the mailing, so it covers the reading as well as the writing.
  StopSignals signals;
  if (args.sort_key.empty())
    return list_unusable(args, "--by zip, --by name, --by city or --by class says the order");
  // Sorting in place has a single name to write to, that of the first list, so several lists need
  // a new one.
  if (!args.into && args.names.size() > 1)
    return list_unusable(args, "several lists are sorted into new ones: add --into NEW");
  if (args.into && !lists::is_list_name(*args.into))
    return list_unusable(args, "--into: " + lists::list_name_refusal(*args.into));
  DataDrive drive(args.drive);
  lists::Mailing mailing;
  if (const int status = read_named_mailing(args, drive, mailing)) return status;

  const lists::SortKey key = *lists::sort_key_named(args.sort_key);
  const auto order = lists::sorted(mailing, key);
  std::vector<lists::ListPart> parts;
  machine::InputError error;
  // Without --into the one list is sorted in place: it is the user's own, to be replaced.
  const bool in_place = !args.into;
  // In place, the sorted records go back under the name of the one list read; with --into they go
  // under the new name.
  if (!lists::lists_of(order, in_place ? mailing.names.front() : *args.into, in_place, parts,
                       error))
    return list_unusable(args, "--into " + *args.into + ": " + error.message);
  std::vector<std::string> left_over;
  // Sorting in place always meets a list of its own name on the drive, so it must count as
  // permission to replace; without in_place here write_all_or_none would refuse it for want of
  // --replace.
  if (const int status =
          write_parts(args, drive, parts, in_place || args.replace, signals, left_over))
    return status;

  std::cout << "read " << lists::mailing_text(mailing, kListDrive, {}) << "\n"
            << frame::counted(order.size(), "record") << " sorted by " << lists::sort_key_words(key)
            << "\n";
  // The count is told for any order, but only the ZIP order gives these records a place of their
  // own, hence the extra words for kZip.
  if (const int without = lists::records_without_a_zip(mailing); without > 0)
    std::cout << frame::counted(without, "record") << (without == 1 ? " has" : " have")
              << " no ZIP code of 5 or 9 digits"
              << (key == lists::SortKey::kZip ? ": they come last" : "") << "\n";
  report_written(parts, left_over);
  return kListDone;
}

// Shows the groups of matching records and, with --remove, first writes the lists with only the
// first of each group. The checks at the top make --remove and --into a pair, both given or
// neither, so *args.into is there whenever records are removed.
int find_duplicates(const ListArgs& args) {
  StopSignals signals;
  if (args.remove && !args.into)
    return list_unusable(args, "--remove writes the lists anew: add --into NEW");
  if (args.into && !args.remove)
    return list_unusable(args,
                         "--into goes with --remove, which writes the lists without the "
                         "duplicates");
  if (args.into && !lists::is_list_name(*args.into))
    return list_unusable(args, "--into: " + lists::list_name_refusal(*args.into));
  DataDrive drive(args.drive);
  lists::Mailing mailing;
  if (const int status = read_named_mailing(args, drive, mailing)) return status;

  const auto sameness = args.households ? lists::Sameness::kHousehold : lists::Sameness::kPerson;
  const auto groups = lists::duplicate_groups(mailing, sameness);
  std::vector<lists::ListPart> parts;
  std::vector<std::string> left_over;
  std::size_t removed = 0;
  if (args.remove) {
    const auto kept = lists::without_duplicates(mailing, groups);
    // The difference counts records, not groups: 100 read and 97 kept gives 3, whether they came
    // from one group or three.
    removed = mailing.records.size() - kept.size();
    machine::InputError error;
    if (!lists::lists_of(kept, *args.into, false, parts, error))
      return list_unusable(args, "--into " + *args.into + ": " + error.message);
    // The target is a new list here, so replacing one that is there takes the user's --replace,
    // unlike a sort in place.
    if (const int status = write_parts(args, drive, parts, args.replace, signals, left_over))
      return status;
  }

  Utf8 utf8;
  std::cout << lists::mailing_text(mailing, kListDrive, {}) << ": "
            << frame::counted(groups.size(), "group") << " of records of the same "
            << (args.households ? "household (street and ZIP code)"
                                : "person (name, street and ZIP code)")
            << "\n";
  for (std::size_t n = 0; n < groups.size(); ++n) {
    std::cout << "group " << n + 1 << ":\n";
    // The first record of a group is the one kept, so a group of 3 prints one kept line and two
    // removed ones; without --remove the lines carry no label.
    for (std::size_t r = 0; r < groups[n].size(); ++r)
      std::cout << "  " << (args.remove ? (r == 0 ? "kept     " : "removed  ") : "")
                << utf8(lists::record_text(mailing, *groups[n][r])) << "\n";
  }
  if (args.remove) {
    std::cout << frame::counted(removed, "record") << " removed, the first of each group kept\n";
    report_written(parts, left_over);
  }
  return kListDone;
}

int count_zips(const ListArgs& args) {
  DataDrive drive(args.drive);
  lists::Mailing mailing;
  if (const int status = read_named_mailing(args, drive, mailing)) return status;
  const auto report = lists::bundle_report(mailing, args.min_pieces.value_or(lists::kBundlePieces));
  // The file comes before the table, so when it cannot be written the tool ends with status 2 and
  // prints no table.
  if (args.output) {
    // A device or a pipe takes the CSV as it comes; a file is written whole or not at all.
    if (const std::string why = write_output_file(*args.output, lists::bundle_csv(report));
        !why.empty())
      return list_unusable(args, "cannot write " + args.output->string() + ": " + why);
  }
  // Only the table is converted for the terminal; the CSV above went out with the bytes bundle_csv
  // gave.
  Utf8 utf8;
  std::cout << lists::mailing_text(mailing, kListDrive, {}) << "\n";
  for (const std::string& line : lists::bundle_table(report, mailing))
    std::cout << utf8(line) << "\n";
  if (args.output) std::cout << "the bundle report is in " << args.output->string() << "\n";
  return kListDone;
}

}  // namespace app
