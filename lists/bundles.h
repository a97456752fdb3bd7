// The bundle report of a mailing: the pieces for each 5-digit ZIP code and each 3-digit prefix,
// in ZIP order, with the ZIP codes of too few pieces for a bundle of their own marked as going
// into the mixed bundle, and the total.
#pragma once

#include <string>
#include <vector>

#include "lists/mailing.h"

namespace lists {

inline constexpr int kBundlePieces = 10;  // the pieces a ZIP code needs for a bundle of its own

struct ZipPieces {
  std::string zip;  // 5 digits
  int pieces = 0;
  bool mixed = false;  // fewer than the bundle takes: into the mixed bundle
};

struct PrefixPieces {
  std::string prefix;  // 3 digits
  int pieces = 0;
  std::vector<ZipPieces> zips;
};

struct BundleReport {
  int min_pieces = kBundlePieces;
  std::vector<PrefixPieces> prefixes;  // in ZIP order
  int pieces = 0;                      // with a ZIP code
  int in_zip_bundles = 0;
  int zip_bundles = 0;
  int in_mixed = 0;
  std::vector<const MailingRecord*> without_zip;  // no ZIP code of 5 or 9 digits: not counted
};

BundleReport bundle_report(const Mailing& mailing, int min_pieces = kBundlePieces);

// The report as a table for the terminal, a line a row; records without a ZIP code named.
std::vector<std::string> bundle_table(const BundleReport& report, const Mailing& mailing);

// The report as CSV: a header row, a row for each ZIP code and each prefix, and the total.
std::string bundle_csv(const BundleReport& report);

}  // namespace lists
