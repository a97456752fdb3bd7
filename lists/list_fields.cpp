#include "lists/list_fields.h"

#include <array>
#include <cctype>

namespace lists {
namespace {

using mailrun::Field;

constexpr std::array<std::string_view, mailrun::kFields> kHeadings = {
    "Last name", "Street",        "First name", "City",        "State code",
    "ZIP code",  "Seventh field", "Class code", "Ninth field", "Tenth field",
};

struct Spelling {
  std::string_view words;  // in matching form
  Field field;
};

// The spellings spreadsheets, address books and mail programs use for each field.
constexpr Spelling kSpellings[] = {
    {"last name", Field::kLastName},
    {"lastname", Field::kLastName},
    {"last", Field::kLastName},
    {"surname", Field::kLastName},
    {"family name", Field::kLastName},
    {"street", Field::kStreet},
    {"street address", Field::kStreet},
    {"address", Field::kStreet},
    {"address 1", Field::kStreet},
    {"address1", Field::kStreet},
    {"address line 1", Field::kStreet},
    {"address 1 street", Field::kStreet},
    {"home street", Field::kStreet},
    {"first name", Field::kFirstName},
    {"firstname", Field::kFirstName},
    {"first", Field::kFirstName},
    {"given name", Field::kFirstName},
    {"forename", Field::kFirstName},
    {"city", Field::kCity},
    {"town", Field::kCity},
    {"locality", Field::kCity},
    {"address 1 city", Field::kCity},
    {"home city", Field::kCity},
    {"state", Field::kStateCode},
    {"state code", Field::kStateCode},
    {"province", Field::kStateCode},
    {"region", Field::kStateCode},
    {"address 1 region", Field::kStateCode},
    {"home state", Field::kStateCode},
    {"zip", Field::kZipCode},
    {"zip code", Field::kZipCode},
    {"zipcode", Field::kZipCode},
    {"postcode", Field::kZipCode},
    {"post code", Field::kZipCode},
    {"postal code", Field::kZipCode},
    {"zip postal code", Field::kZipCode},
    {"address 1 postal code", Field::kZipCode},
    {"home postal code", Field::kZipCode},
    {"seventh field", Field::kSeventh},
    {"field 7", Field::kSeventh},
    {"class", Field::kClassCode},
    {"class code", Field::kClassCode},
    {"ninth field", Field::kNinth},
    {"field 9", Field::kNinth},
    {"tenth field", Field::kTenth},
    {"field 10", Field::kTenth},
};

bool separates_words(unsigned char c) {
  return c == ' ' || c == '\t' || c == '-' || c == '_' || c == '.' || c == '/';
}

}  // namespace

std::string_view field_heading(Field field) {
  return kHeadings[static_cast<std::size_t>(field)];
}

std::string matching_form(std::string_view heading) {
  std::string words;
  bool blank_pending = false;
  for (const char ch : heading) {
    const auto c = static_cast<unsigned char>(ch);
    if (separates_words(c)) {
      blank_pending = !words.empty();
      continue;
    }
    if (blank_pending) words += ' ';
    blank_pending = false;
    words += static_cast<char>(std::tolower(c));
  }
  return words;
}

std::optional<Field> field_named(std::string_view heading) {
  const std::string words = matching_form(heading);
  for (const Spelling& spelling : kSpellings)
    if (spelling.words == words) return spelling.field;
  return std::nullopt;
}

}  // namespace lists
