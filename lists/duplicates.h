// Records of a mailing that reach the same person, or the same household: found by sorting on a
// folded key, so that the time grows as n log n with the records.
#pragma once

#include <vector>

#include "lists/mailing.h"

namespace lists {

enum class Sameness {
  kPerson,     // last name, first name, street and ZIP code alike
  kHousehold,  // street and ZIP code alike
};

// Each group holds two records or more, in the mailing's order: the first is the one kept. The
// groups stand in the order of their first records. Records without a street (households) or
// with nothing to compare (persons) are in no group.
using DuplicateGroup = std::vector<const MailingRecord*>;
std::vector<DuplicateGroup> duplicate_groups(const Mailing& mailing, Sameness sameness);

// The records of the mailing without the later ones of each group, in the mailing's order.
std::vector<const MailingRecord*> without_duplicates(const Mailing& mailing,
                                                     const std::vector<DuplicateGroup>& groups);

}  // namespace lists
