/*
 * Finds which target a spreadsheet column heading stands for, a target being a number from 0 to
 * 11: the ten fields first, then the second address line and the full name. Headings are first
 * brought into one form by matching_form, and then compared byte for byte with constant tables.
 * target_named needs the whole heading to match, and field_named narrows its answer to the ten
 * fields. target_suggested is the looser search, word by word, meant for headings that
 * target_named does not know. Nothing here keeps state between calls.
 */
#include "lists/list_fields.h"

#include <array>
#include <cctype>
#include <vector>

namespace lists {
namespace {

using mailrun::Field;

// Indexed by target number, so the order must be that of mailrun::Field, followed by kSecondLine
// and kFullName. Each heading also stands in kSpellings in its matching form, which is how
// target_named recognizes the header row of an exported file; a heading changed here needs its
// spelling there.
constexpr std::array<std::string_view, kTargets> kHeadings = {
    "Last name",     "Street",     "First name",  "City",        "State code", "ZIP code",
    "Seventh field", "Class code", "Ninth field", "Tenth field", "Street 2",   "Full name",
};

// The target is an int and not a Field because kSecondLine and kFullName lie past the last field.
// An entry's words must be exactly what matching_form would return: one with a capital letter, a
// hyphen or two blanks in a row could not be matched.
struct Spelling {
  std::string_view words;  // in matching form
  int target;
};

// A field and its target share one number. Being constexpr, this can fill the tables at compile
// time.
constexpr int target_of(Field field) {
  return static_cast<int>(field);
}

// The spellings spreadsheets, address books and mail programs use for each field: plain
// headings, Outlook's "Home ..." columns, Google Contacts' "Address 1 - ..." columns,
// Thunderbird's "Home Address" columns.
constexpr Spelling kSpellings[] = {
    {"last name", target_of(Field::kLastName)},
    {"lastname", target_of(Field::kLastName)},
    {"last", target_of(Field::kLastName)},
    {"surname", target_of(Field::kLastName)},
    {"family name", target_of(Field::kLastName)},
    {"name last", target_of(Field::kLastName)},
    {"street", target_of(Field::kStreet)},
    {"street 1", target_of(Field::kStreet)},
    {"street address", target_of(Field::kStreet)},
    {"street address 1", target_of(Field::kStreet)},
    {"address", target_of(Field::kStreet)},
    {"address 1", target_of(Field::kStreet)},
    {"address1", target_of(Field::kStreet)},
    {"address line 1", target_of(Field::kStreet)},
    {"address 1 street", target_of(Field::kStreet)},
    {"mailing address", target_of(Field::kStreet)},
    {"home street", target_of(Field::kStreet)},
    {"home address", target_of(Field::kStreet)},
    {"first name", target_of(Field::kFirstName)},
    {"firstname", target_of(Field::kFirstName)},
    {"first", target_of(Field::kFirstName)},
    {"given name", target_of(Field::kFirstName)},
    {"forename", target_of(Field::kFirstName)},
    {"name first", target_of(Field::kFirstName)},
    {"city", target_of(Field::kCity)},
    {"town", target_of(Field::kCity)},
    {"city town", target_of(Field::kCity)},
    {"locality", target_of(Field::kCity)},
    {"address 1 city", target_of(Field::kCity)},
    {"home city", target_of(Field::kCity)},
    {"state", target_of(Field::kStateCode)},
    {"state code", target_of(Field::kStateCode)},
    {"province", target_of(Field::kStateCode)},
    {"state province", target_of(Field::kStateCode)},
    {"region", target_of(Field::kStateCode)},
    {"address 1 region", target_of(Field::kStateCode)},
    {"home state", target_of(Field::kStateCode)},
    {"zip", target_of(Field::kZipCode)},
    {"zip code", target_of(Field::kZipCode)},
    {"zipcode", target_of(Field::kZipCode)},
    {"postcode", target_of(Field::kZipCode)},
    {"post code", target_of(Field::kZipCode)},
    {"postal code", target_of(Field::kZipCode)},
    {"zip postal code", target_of(Field::kZipCode)},
    {"address 1 postal code", target_of(Field::kZipCode)},
    {"home postal code", target_of(Field::kZipCode)},
    {"home zip", target_of(Field::kZipCode)},
    {"home zipcode", target_of(Field::kZipCode)},
    {"home zip code", target_of(Field::kZipCode)},
    {"seventh field", target_of(Field::kSeventh)},
    {"field 7", target_of(Field::kSeventh)},
    {"class", target_of(Field::kClassCode)},
    {"class code", target_of(Field::kClassCode)},
    {"member class", target_of(Field::kClassCode)},
    {"membership class", target_of(Field::kClassCode)},
    {"category", target_of(Field::kClassCode)},
    {"categories", target_of(Field::kClassCode)},
    {"group", target_of(Field::kClassCode)},
    {"type", target_of(Field::kClassCode)},
    {"member type", target_of(Field::kClassCode)},
    {"membership", target_of(Field::kClassCode)},
    {"membership type", target_of(Field::kClassCode)},
    {"ninth field", target_of(Field::kNinth)},
    {"field 9", target_of(Field::kNinth)},
    {"tenth field", target_of(Field::kTenth)},
    {"field 10", target_of(Field::kTenth)},
    {"street 2", kSecondLine},
    {"street2", kSecondLine},
    {"street address 2", kSecondLine},
    {"address 2", kSecondLine},
    {"address2", kSecondLine},
    {"address line 2", kSecondLine},
    {"extended address", kSecondLine},
    {"address 1 extended address", kSecondLine},
    {"address 1 po box", kSecondLine},
    {"po box", kSecondLine},
    {"home street 2", kSecondLine},
    {"home street 3", kSecondLine},
    {"home address 2", kSecondLine},
    {"apt", kSecondLine},
    {"apartment", kSecondLine},
    {"apt suite", kSecondLine},
    {"apartment suite", kSecondLine},
    {"suite", kSecondLine},
    {"unit", kSecondLine},
    {"flat", kSecondLine},
    {"full name", kFullName},
    {"fullname", kFullName},
    {"name", kFullName},
    {"display name", kFullName},
    {"contact name", kFullName},
    {"contact full name", kFullName},
    {"member name", kFullName},
    {"customer name", kFullName},
    // The same headings as German, French, Spanish, Italian and Dutch spreadsheets and address
    // books write them, for clubs whose members' lists were kept in those languages.
    {"nachname", target_of(Field::kLastName)},
    {"familienname", target_of(Field::kLastName)},
    {"nom", target_of(Field::kLastName)},
    {"nom de famille", target_of(Field::kLastName)},
    {"apellido", target_of(Field::kLastName)},
    {"apellidos", target_of(Field::kLastName)},
    {"cognome", target_of(Field::kLastName)},
    {"achternaam", target_of(Field::kLastName)},
    {"straße", target_of(Field::kStreet)},
    {"strasse", target_of(Field::kStreet)},
    {"adresse", target_of(Field::kStreet)},
    {"anschrift", target_of(Field::kStreet)},
    {"rue", target_of(Field::kStreet)},
    {"dirección", target_of(Field::kStreet)},
    {"direccion", target_of(Field::kStreet)},
    {"calle", target_of(Field::kStreet)},
    {"indirizzo", target_of(Field::kStreet)},
    {"straat", target_of(Field::kStreet)},
    {"adres", target_of(Field::kStreet)},
    {"vorname", target_of(Field::kFirstName)},
    {"prénom", target_of(Field::kFirstName)},
    {"prenom", target_of(Field::kFirstName)},
    {"nombre", target_of(Field::kFirstName)},
    {"nome", target_of(Field::kFirstName)},
    {"voornaam", target_of(Field::kFirstName)},
    {"ort", target_of(Field::kCity)},
    {"wohnort", target_of(Field::kCity)},
    {"stadt", target_of(Field::kCity)},
    {"ville", target_of(Field::kCity)},
    {"localité", target_of(Field::kCity)},
    {"ciudad", target_of(Field::kCity)},
    {"localidad", target_of(Field::kCity)},
    {"città", target_of(Field::kCity)},
    {"citta", target_of(Field::kCity)},
    {"comune", target_of(Field::kCity)},
    {"plaats", target_of(Field::kCity)},
    {"woonplaats", target_of(Field::kCity)},
    {"staat", target_of(Field::kStateCode)},
    {"bundesstaat", target_of(Field::kStateCode)},
    {"état", target_of(Field::kStateCode)},
    {"estado", target_of(Field::kStateCode)},
    {"stato", target_of(Field::kStateCode)},
    {"plz", target_of(Field::kZipCode)},
    {"postleitzahl", target_of(Field::kZipCode)},
    {"code postal", target_of(Field::kZipCode)},
    {"cp", target_of(Field::kZipCode)},
    {"código postal", target_of(Field::kZipCode)},
    {"codigo postal", target_of(Field::kZipCode)},
    {"cap", target_of(Field::kZipCode)},
    {"gruppe", target_of(Field::kClassCode)},
    {"kategorie", target_of(Field::kClassCode)},
    {"mitgliedsart", target_of(Field::kClassCode)},
    {"catégorie", target_of(Field::kClassCode)},
    {"groupe", target_of(Field::kClassCode)},
    {"categoría", target_of(Field::kClassCode)},
    {"grupo", target_of(Field::kClassCode)},
    {"categoria", target_of(Field::kClassCode)},
    {"gruppo", target_of(Field::kClassCode)},
    {"categorie", target_of(Field::kClassCode)},
    {"groep", target_of(Field::kClassCode)},
    {"adresszusatz", kSecondLine},
    {"complément d'adresse", kSecondLine},
    {"adresse 2", kSecondLine},
    {"vollständiger name", kFullName},
    {"vollstaendiger name", kFullName},
    {"nom complet", kFullName},
    {"nom et prénom", kFullName},
    {"nom prénom", kFullName},
    {"nombre completo", kFullName},
    {"nombre y apellidos", kFullName},
    {"nome completo", kFullName},
    {"nome e cognome", kFullName},
    {"volledige naam", kFullName},
};

// Words that, standing in a heading that names nothing, suggest a target.
constexpr Spelling kSuggestingWords[] = {
    {"surname", target_of(Field::kLastName)},   {"family", target_of(Field::kLastName)},
    {"street", target_of(Field::kStreet)},      {"given", target_of(Field::kFirstName)},
    {"forename", target_of(Field::kFirstName)}, {"city", target_of(Field::kCity)},
    {"town", target_of(Field::kCity)},          {"state", target_of(Field::kStateCode)},
    {"province", target_of(Field::kStateCode)}, {"zip", target_of(Field::kZipCode)},
    {"postcode", target_of(Field::kZipCode)},   {"postal", target_of(Field::kZipCode)},
    {"class", target_of(Field::kClassCode)},    {"category", target_of(Field::kClassCode)},
    {"group", target_of(Field::kClassCode)},    {"membership", target_of(Field::kClassCode)},
};

// All of these are ASCII, so no byte of a longer UTF-8 character is taken for a separator. Other
// punctuation stays part of its word, which is why the spelling with d'adresse keeps its
// apostrophe.
bool separates_words(unsigned char c) {
  return c == ' ' || c == '\t' || c == '-' || c == '_' || c == '.' || c == '/';
}

// Splits at single blanks, as matching_form leaves them; two blanks in a row would give an empty
// word. The views point into the caller's text, which must outlive them. An empty form gives no
// words.
std::vector<std::string_view> words_of(std::string_view form) {
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start < form.size();) {
    std::size_t end = form.find(' ', start);
    // The last word has no blank after it and runs to the end. In "member class", 12 characters
    // long, the second word starts at 7 and ends at 12, and the next start, 13, ends the loop.
    if (end == std::string_view::npos) end = form.size();
    words.push_back(form.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace

// The target must be from 0 to kTargets - 1, since the index is not checked. The view is onto a
// string literal and stays valid for the whole run.
std::string_view target_heading(int target) {
  return kHeadings[static_cast<std::size_t>(target)];
}

std::string_view field_heading(Field field) {
  return target_heading(target_of(field));
}

// Works in one pass, holding each blank back until another word follows it. "  Last__Name. "
// becomes "last name": the leading blanks are dropped, the two underscores make one blank, and the
// full stop and blank at the end are never written out. A heading of separators alone gives an
// empty text.
std::string matching_form(std::string_view heading) {
  std::string words;
  bool blank_pending = false;
  for (const char ch : heading) {
    const auto c = static_cast<unsigned char>(ch);
    if (separates_words(c)) {
      // Separators before the first word leave nothing pending, so the form cannot begin with a
      // blank.
      blank_pending = !words.empty();
      continue;
    }
    if (blank_pending) words += ' ';
    blank_pending = false;
    // std::tolower needs a value in the range of unsigned char, and a plain char may be negative
    // for bytes above 127. In the C locale such bytes pass through unchanged, so the ß of "Straße"
    // still matches its spelling.
    words += static_cast<char>(std::tolower(c));
  }
  return words;
}

// The whole form must equal a spelling: "Postal-Code" is found as "postal code", but "Postal code
// old" is not. The first match in table order decides, so a spelling entered twice would count
// only where it stands first. An empty heading matches nothing, as no spelling is empty.
std::optional<int> target_named(std::string_view heading) {
  const std::string words = matching_form(heading);
  for (const Spelling& spelling : kSpellings)
    if (spelling.words == words) return spelling.target;
  return std::nullopt;
}

std::optional<Field> field_named(std::string_view heading) {
  const auto target = target_named(heading);
  // Targets from kFields up have no Field value, and casting them would make an invalid one. "Apt"
  // names target 10, the second address line, and so gives nothing here.
  if (!target || *target >= mailrun::kFields) return std::nullopt;
  return static_cast<Field>(*target);
}

// target_named gives kFullName for "Name" and "Full name" alike, so a caller that must treat the
// bare word differently asks here. " NAME " is bare; "Full name" is not.
bool is_bare_name(std::string_view heading) {
  return matching_form(heading) == "name";
}

std::optional<int> target_suggested(std::string_view heading) {
  // Kept in a variable of its own because the words below are views into it; splitting a temporary
  // string would leave them dangling.
  const std::string form = matching_form(heading);
  const std::vector<std::string_view> words = words_of(form);
  // The heading's words are tried from left to right and the first one in the table decides,
  // whatever its place there: "City and State" suggests the city, "State or City" the state code.
  for (const std::string_view word : words) {
    for (const Spelling& suggesting : kSuggestingWords) {
      if (suggesting.words != word) continue;
      // "Business Street 2": a street's second line.
      const bool second = !words.empty() && (words.back() == "2" || words.back() == "3");
      // Only a street has a second line, and only the heading's last word is looked at for the
      // number. "Business Street 3" also gives kSecondLine, "Street 2 Business" gives the street,
      // and "Zip 2" stays the ZIP code.
      if (suggesting.target == target_of(Field::kStreet) && second) return kSecondLine;
      return suggesting.target;
    }
  }
  return std::nullopt;
}

// One flag a target, in the order of the target numbers: 5, the ZIP code, is false and 10, the
// second address line, is true. A new target needs its flag here, as std::array fills a missing
// one with false. The target must be from 0 to kTargets - 1.
bool takes_capitals(int target) {
  // Last name, street, first name, city, state code, ZIP code, seventh field, class code, ninth
  // and tenth field, second address line, full name.
  constexpr std::array<bool, kTargets> kInCapitals = {true,  true, true,  true,  true, false,
                                                      false, true, false, false, true, true};
  return kInCapitals[static_cast<std::size_t>(target)];
}

}  // namespace lists
