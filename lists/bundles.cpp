/*
 * Counts a mailing's pieces by ZIP code, groups them under their 3-digit prefixes and sets the
 * counts out as a text table or as CSV. bundle_report does all the counting and decides which ZIP
 * codes fill a bundle of their own; bundle_table and bundle_csv only format its result. Records
 * without a usable ZIP code stay out of the totals and are reported separately.
 */
#include "lists/bundles.h"

#include <map>

#include "frame/counted.h"
#include "lists/zip_codes.h"

namespace lists {
namespace {

// Longer text is kept whole, so it would push the later columns to the right rather than lose
// characters.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string right_aligned(int number, std::size_t width) {
  std::string text = std::to_string(number);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string row(const std::string& prefix, const std::string& zip, int pieces,
                const std::string& bundle) {
  // The widths 8, 7 and 6 match the heading in bundle_table: "prefix" and two blanks, "ZIP" and
  // four blanks, then "pieces", under whose last letter the numbers end.
  std::string line = padded(prefix, 8) + padded(zip, 7) + right_aligned(pieces, 6);
  if (!bundle.empty()) line += "  " + bundle;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Quotes inside the text are not doubled, so it must hold none.
std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

std::string csv_row(const std::string& prefix, const std::string& zip, int pieces,
                    const std::string& bundle) {
  return quoted(prefix) + "," + quoted(zip) + "," + quoted(std::to_string(pieces)) + "," +
         quoted(bundle) + "\r\n";
}

}  // namespace

// The report points at records of `mailing` in without_zip, so the mailing must outlive it and its
// records must not move meanwhile. With a minimum of 10, 12 pieces for 02138 and 4 for 02139 give
// prefix 021 with 16 pieces: one ZIP bundle of 12, and 4 in the mixed bundle.
BundleReport bundle_report(const Mailing& mailing, int min_pieces) {
  BundleReport report;
  report.min_pieces = min_pieces;
  std::map<std::string, int> pieces;  // ZIP codes in order
  for (const MailingRecord& record : mailing.records) {
    const auto zip = zip5_of(record.field(mailrun::Field::kZipCode));
    if (!zip) {
      report.without_zip.push_back(&record);
      continue;
    }
    ++pieces[*zip];
  }
  for (const auto& [zip, count] : pieces) {
    const std::string prefix = zip.substr(0, 3);
    // The map yields ZIP codes in ascending order, so those sharing a prefix come together and
    // comparing with the last group is enough. Unsorted input would split a prefix over several
    // groups.
    if (report.prefixes.empty() || report.prefixes.back().prefix != prefix)
      report.prefixes.push_back({prefix, 0, {}});
    PrefixPieces& in = report.prefixes.back();
    // A count equal to the minimum still makes a ZIP bundle.
    const bool mixed = count < min_pieces;
    in.zips.push_back({zip, count, mixed});
    in.pieces += count;
    report.pieces += count;
    if (mixed) {
      report.in_mixed += count;
    } else {
      report.in_zip_bundles += count;
      ++report.zip_bundles;
    }
  }
  return report;
}

// `mailing` has to be the one the report was made from, as it is used to describe the report's own
// records. A prefix row with its subtotal comes before its ZIP rows, which leave the prefix column
// blank.
std::vector<std::string> bundle_table(const BundleReport& report, const Mailing& mailing) {
  std::vector<std::string> lines;
  lines.push_back("prefix  ZIP    pieces  bundle");
  const std::string mixed = "mixed bundle (fewer than " + std::to_string(report.min_pieces) + ")";
  for (const PrefixPieces& prefix : report.prefixes) {
    lines.push_back(row(prefix.prefix, "", prefix.pieces, ""));
    for (const ZipPieces& zip : prefix.zips)
      lines.push_back(row("", zip.zip, zip.pieces, zip.mixed ? mixed : "ZIP bundle"));
  }
  lines.push_back(row("total", "", report.pieces,
                      std::to_string(report.in_zip_bundles) + " in " +
                          frame::counted(report.zip_bundles, "ZIP bundle") + ", " +
                          std::to_string(report.in_mixed) + " in the mixed bundle"));
  if (!report.without_zip.empty()) {
    lines.push_back(frame::counted(report.without_zip.size(), "record") +
                    " without a ZIP code of 5 or 9 digits, not counted:");
    for (const MailingRecord* record : report.without_zip)
      lines.push_back("  " + record_text(mailing, *record));
  }
  return lines;
}

std::string bundle_csv(const BundleReport& report) {
  std::string csv = "\"3-digit prefix\",\"ZIP code\",\"Pieces\",\"Bundle\"\r\n";
  for (const PrefixPieces& prefix : report.prefixes) {
    for (const ZipPieces& zip : prefix.zips)
      csv += csv_row(prefix.prefix, zip.zip, zip.pieces, zip.mixed ? "mixed" : "ZIP");
    // Here the subtotal follows its ZIP rows, and each of them repeats the prefix, so a row can be
    // read by itself. Adding up the whole Pieces column would count pieces more than once.
    csv += csv_row(prefix.prefix, "", prefix.pieces, "prefix total");
  }
  csv += csv_row("", "", report.pieces, "total");
  // Comes after the total because these records are not part of it; with none of them the row is
  // left out.
  if (!report.without_zip.empty())
    csv += csv_row("", "", static_cast<int>(report.without_zip.size()), "no ZIP code");
  return csv;
}

}  // namespace lists
