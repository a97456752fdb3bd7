// A mailing's records put in order: by ZIP code for the post office's bulk rate, by name for
// proofreading, by city or by class code. Stable, case-blind, digits as numbers.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "lists/mailing.h"

namespace lists {

enum class SortKey {
  kZip,    // the 5-digit ZIP, then the ZIP+4, then last and first name; no ZIP code last
  kName,   // last name, first name, then as by ZIP
  kCity,   // city, then as by ZIP
  kClass,  // class code, then as by ZIP
};

// "zip", "name", "city", "class".
std::optional<SortKey> sort_key_named(std::string_view name);
// How the order goes, for the report: "ZIP code (5 digits, then ZIP+4, then name)".
std::string_view sort_key_words(SortKey key);

// The records in the key's order; records that compare alike keep the order they came in.
std::vector<const MailingRecord*> sorted(const Mailing& mailing, SortKey key);

// How many records have no ZIP code of 5 or 9 digits (they go last by ZIP).
int records_without_a_zip(const Mailing& mailing);

}  // namespace lists
