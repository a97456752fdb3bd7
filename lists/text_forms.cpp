#include "lists/text_forms.h"

#include <array>
#include <vector>

namespace lists {
namespace {

// Code page 437's letters from byte 128 to 165, and ß: the plain capital each sorts as, and the
// capital each is the same letter as (itself when the code page has no other case of it).
struct Letter {
  unsigned char byte;
  char plain;
  unsigned char capital;
};
constexpr Letter kLetters[] = {
    {0x80, 'C', 0x80}, {0x81, 'U', 0x9A}, {0x82, 'E', 0x90}, {0x83, 'A', 0x83}, {0x84, 'A', 0x8E},
    {0x85, 'A', 0x85}, {0x86, 'A', 0x8F}, {0x87, 'C', 0x80}, {0x88, 'E', 0x88}, {0x89, 'E', 0x89},
    {0x8A, 'E', 0x8A}, {0x8B, 'I', 0x8B}, {0x8C, 'I', 0x8C}, {0x8D, 'I', 0x8D}, {0x8E, 'A', 0x8E},
    {0x8F, 'A', 0x8F}, {0x90, 'E', 0x90}, {0x91, 'A', 0x92}, {0x92, 'A', 0x92}, {0x93, 'O', 0x93},
    {0x94, 'O', 0x99}, {0x95, 'O', 0x95}, {0x96, 'U', 0x96}, {0x97, 'U', 0x97}, {0x98, 'Y', 0x98},
    {0x99, 'O', 0x99}, {0x9A, 'U', 0x9A}, {0xA0, 'A', 0xA0}, {0xA1, 'I', 0xA1}, {0xA2, 'O', 0xA2},
    {0xA3, 'U', 0xA3}, {0xA4, 'N', 0xA5}, {0xA5, 'N', 0xA5}, {0xE1, 'S', 0xE1},
};

const Letter* letter_of(unsigned char byte) {
  for (const Letter& letter : kLetters)
    if (letter.byte == byte) return &letter;
  return nullptr;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

char ascii_capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A letter or digit of a word: plain ones and code page 437's letters.
bool in_a_word(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         letter_of(byte) != nullptr;
}

// The one spelling of a street's words.
struct Spelling {
  std::string_view word;
  std::string_view as;
};
constexpr Spelling kStreetWords[] = {
    {"STREET", "ST"},     {"STR", "ST"},         {"AVENUE", "AVE"},      {"AV", "AVE"},
    {"ROAD", "RD"},       {"BOULEVARD", "BLVD"}, {"DRIVE", "DR"},        {"LANE", "LN"},
    {"COURT", "CT"},      {"PLACE", "PL"},       {"TERRACE", "TER"},     {"CIRCLE", "CIR"},
    {"HIGHWAY", "HWY"},   {"PARKWAY", "PKWY"},   {"SQUARE", "SQ"},       {"TRAIL", "TRL"},
    {"ALLEY", "ALY"},     {"CRESCENT", "CRES"},  {"EXPRESSWAY", "EXPY"}, {"FREEWAY", "FWY"},
    {"HEIGHTS", "HTS"},   {"JUNCTION", "JCT"},   {"CENTER", "CTR"},      {"POINT", "PT"},
    {"MOUNT", "MT"},      {"FORT", "FT"},        {"ROUTE", "RTE"},       {"FLOOR", "FL"},
    {"BUILDING", "BLDG"}, {"NORTH", "N"},        {"SOUTH", "S"},         {"EAST", "E"},
    {"WEST", "W"},        {"NORTHEAST", "NE"},   {"NORTHWEST", "NW"},    {"SOUTHEAST", "SE"},
    {"SOUTHWEST", "SW"},  {"APARTMENT", "APT"},  {"SUITE", "STE"},
};
// The words of a unit, which only say that its number follows ("#" is no word at all).
constexpr std::string_view kUnitWords[] = {"APT", "STE", "UNIT"};

std::string spelled(std::string word) {
  for (const Spelling& spelling : kStreetWords)
    if (spelling.word == word) word = spelling.as;
  for (const std::string_view unit : kUnitWords)
    if (unit == word) return {};
  return word;
}

// The capital of a letter, as the same-form compares it.
char same_capital(char c) {
  if (const Letter* letter = letter_of(static_cast<unsigned char>(c)))
    return static_cast<char>(letter->capital);
  return ascii_capital(c);
}

}  // namespace

std::string sort_form(std::string_view text) {
  std::string form;
  form.reserve(text.size());
  for (const char c : text) {
    const Letter* letter = letter_of(static_cast<unsigned char>(c));
    form += letter != nullptr ? letter->plain : ascii_capital(c);
  }
  return form;
}

int compare_natural(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      // Two numbers: leading zeros aside, the longer is the larger, then digit by digit.
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      std::size_t end_a = i;
      std::size_t end_b = j;
      while (end_a < a.size() && is_digit(a[end_a])) ++end_a;
      while (end_b < b.size() && is_digit(b[end_b])) ++end_b;
      if (end_a - i != end_b - j) return end_a - i < end_b - j ? -1 : 1;
      if (const int digits = a.substr(i, end_a - i).compare(b.substr(j, end_b - j))) return digits;
      i = end_a;
      j = end_b;
      continue;
    }
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::string same_form(std::string_view text, Words words) {
  std::string form;
  std::string word;
  const auto end_word = [&] {
    if (word.empty()) return;
    form += words == Words::kOfAStreet ? spelled(std::move(word)) : word;
    word.clear();
  };
  for (const char c : text) {
    if (!in_a_word(c)) {
      end_word();
      continue;
    }
    word += same_capital(c);
  }
  end_word();
  return form;
}

}  // namespace lists
