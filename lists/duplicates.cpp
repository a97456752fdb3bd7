/*
 * Finds the records of a mailing that share a key and leaves out the repeats. duplicate_groups
 * gives the records their keys, sorts them and cuts each run of equal keys into a group;
 * without_duplicates then keeps the first of each group. Groups point into mailing.records, so the
 * mailing must outlive them unchanged, and both calls need the same one.
 */
#include "lists/duplicates.h"

#include <algorithm>
#include <set>
#include <string>

#include "lists/text_forms.h"
#include "lists/zip_codes.h"

namespace lists {
namespace {

using mailrun::Field;

// Without it, last name LEE with first name ANN and last name LEEA with NN would share a key.
constexpr char kBetween = '\x1F';  // stands between the parts of a key; no list holds it folded

// The key two records of the same person or household share; empty when there is nothing to
// compare.
std::string key_of(const MailingRecord& record, Sameness sameness) {
  const std::string street = same_form(record.field(Field::kStreet), Words::kOfAStreet);
  const std::string& zip = record.field(Field::kZipCode);
  const std::string zip_form = zip5_of(zip).value_or(same_form(zip, Words::kAsTheyAre));
  if (sameness == Sameness::kHousehold)
    return street.empty() ? std::string() : street + kBetween + zip_form;
  const std::string last = same_form(record.field(Field::kLastName), Words::kAsTheyAre);
  const std::string first = same_form(record.field(Field::kFirstName), Words::kAsTheyAre);
  // Without this check all blank records would share a key of bare separators and count as
  // duplicates of one another.
  if (last.empty() && first.empty() && street.empty() && zip_form.empty()) return {};
  return last + kBetween + first + kBetween + street + kBetween + zip_form;
}

}  // namespace

std::vector<DuplicateGroup> duplicate_groups(const Mailing& mailing, Sameness sameness) {
  struct Keyed {
    std::string key;
    std::size_t at;  // the record's place in the mailing
  };
  std::vector<Keyed> keys;
  keys.reserve(mailing.records.size());
  for (std::size_t n = 0; n < mailing.records.size(); ++n) {
    std::string key = key_of(mailing.records[n], sameness);
    if (!key.empty()) keys.push_back({std::move(key), n});
  }
  // Equal keys are ordered by place, as std::sort doesn't keep their order; the first of a run is
  // thus the earliest record.
  std::sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : a.at < b.at;
  });
  std::vector<DuplicateGroup> groups;
  for (std::size_t start = 0; start < keys.size();) {
    std::size_t end = start + 1;
    while (end < keys.size() && keys[end].key == keys[start].key) ++end;
    // Keys A A B C C give the runs 0 to 2, 2 to 3 and 3 to 5; the single B forms no group.
    if (end - start > 1) {
      DuplicateGroup& group = groups.emplace_back();
      for (std::size_t n = start; n < end; ++n) group.push_back(&mailing.records[keys[n].at]);
    }
    start = end;
  }
  // The groups stand in key order until here. Comparing addresses gives the mailing's order
  // because the records lie in one sequence.
  std::sort(groups.begin(), groups.end(),
            [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.front() < b.front(); });
  return groups;
}

std::vector<const MailingRecord*> without_duplicates(const Mailing& mailing,
                                                     const std::vector<DuplicateGroup>& groups) {
  std::set<const MailingRecord*> dropped;
  // Skipping the first record relies on no group being empty.
  for (const DuplicateGroup& group : groups) dropped.insert(group.begin() + 1, group.end());
  std::vector<const MailingRecord*> kept;
  kept.reserve(mailing.records.size() - dropped.size());
  for (const MailingRecord& record : mailing.records)
    if (!dropped.contains(&record)) kept.push_back(&record);
  return kept;
}

}  // namespace lists
