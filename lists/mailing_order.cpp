/*
 * Sorts a mailing by building one Keyed entry for each record, so that the sort forms are worked
 * out once and not at every comparison. keyed lays the texts out in order of weight for the chosen
 * key, and before compares them from the front without knowing which key it was. The result is
 * pointers into the mailing, which must outlive them and keep its records unchanged.
 */
#include "lists/mailing_order.h"

#include <algorithm>
#include <string>

#include "lists/text_forms.h"
#include "lists/zip_codes.h"

namespace lists {
namespace {

using mailrun::Field;

struct KeyName {
  std::string_view name;
  SortKey key;
  std::string_view words;
};
constexpr KeyName kKeys[] = {
    {"zip", SortKey::kZip, "ZIP code (5 digits, then ZIP+4, then last and first name)"},
    {"name", SortKey::kName, "name (last, then first, then ZIP code)"},
    {"city", SortKey::kCity, "city (then ZIP code and name)"},
    {"class", SortKey::kClass, "class code (then ZIP code and name)"},
};

// A record's sort key: the texts compared in turn, after whether it has a ZIP code.
struct Keyed {
  const MailingRecord* record;
  bool no_zip;                     // compared first by ZIP code: records without one last
  std::vector<std::string> texts;  // sort forms
};

// The order of these four texts is relied on by keyed, which picks them by index: 5 digits, ZIP+4,
// last name, first name. A field without a 5-digit ZIP is compared by its whole text instead, so
// such records still have an order among themselves.
std::vector<std::string> zip_then_name(const MailingRecord& record) {
  const std::string& zip = record.field(Field::kZipCode);
  return {zip5_of(zip).value_or(sort_form(zip)), plus4_of(zip).value_or(""),
          sort_form(record.field(Field::kLastName)), sort_form(record.field(Field::kFirstName))};
}

Keyed keyed(const MailingRecord& record, SortKey key) {
  Keyed k{&record, !is_zip_code(record.field(Field::kZipCode)), {}};
  std::vector<std::string> zip = zip_then_name(record);
  switch (key) {
    case SortKey::kZip:
      k.texts = std::move(zip);
      break;
    case SortKey::kName:
      // Last and first name, then ZIP code; whether it has a ZIP code counts after the names.
      k.texts = {zip[2], zip[3], k.no_zip ? "1" : "0", zip[0], zip[1]};
      // before looks at this flag ahead of the texts; left set, it would send every record without
      // a ZIP code behind all the others whatever its name.
      k.no_zip = false;
      break;
    case SortKey::kCity:
    case SortKey::kClass:
      // The flag becomes a text of its own after the city or class, so records without a ZIP code
      // come last only within the same city or class.
      k.texts = {sort_form(record.field(key == SortKey::kCity ? Field::kCity : Field::kClassCode)),
                 k.no_zip ? "1" : "0"};
      k.texts.insert(k.texts.end(), zip.begin(), zip.end());
      k.no_zip = false;
      break;
  }
  return k;
}

// Both entries must be made with the same key, which gives them equally many texts. Alike entries
// answer false in both directions, as std::stable_sort requires.
bool before(const Keyed& a, const Keyed& b) {
  // When just one of them lacks a ZIP code, a goes first if that one is b.
  if (a.no_zip != b.no_zip) return b.no_zip;
  for (std::size_t n = 0; n < a.texts.size(); ++n)
    if (const int c = compare_natural(a.texts[n], b.texts[n])) return c < 0;
  return false;
}

}  // namespace

// The match is exact: "ZIP" in capitals finds no key.
std::optional<SortKey> sort_key_named(std::string_view name) {
  for (const KeyName& entry : kKeys)
    if (entry.name == name) return entry.key;
  return std::nullopt;
}

std::string_view sort_key_words(SortKey key) {
  for (const KeyName& entry : kKeys)
    if (entry.key == key) return entry.words;
  return {};
}

std::vector<const MailingRecord*> sorted(const Mailing& mailing, SortKey key) {
  std::vector<Keyed> keys;
  keys.reserve(mailing.records.size());
  for (const MailingRecord& record : mailing.records) keys.push_back(keyed(record, key));
  std::stable_sort(keys.begin(), keys.end(), before);
  std::vector<const MailingRecord*> order;
  order.reserve(keys.size());
  for (const Keyed& k : keys) order.push_back(k.record);
  return order;
}

int records_without_a_zip(const Mailing& mailing) {
  return static_cast<int>(std::count_if(
      mailing.records.begin(), mailing.records.end(),
      [](const MailingRecord& record) { return !is_zip_code(record.field(Field::kZipCode)); }));
}

}  // namespace lists
