#include "lists/full_names.h"

#include <algorithm>
#include <vector>

#include "machine/dos_names.h"

namespace lists {
namespace {

// The words after a last name that belong to it, in capitals and without their full stops.
constexpr std::string_view kSuffixes[] = {"JR", "SR", "II", "III", "IV", "ESQ", "MD", "PHD"};

// The words before a last name that belong to it, in capitals and without a full stop at the end.
constexpr std::string_view kParticles[] = {
    "VAN", "VON", "DE", "DA", "DAS", "DO", "DOS", "DEL", "DELLA", "DER", "DEN",
    "DES", "DI",  "DU", "LA", "LE",  "LO", "ST",  "STE", "TEN",   "TER",
};

bool is_suffix(std::string_view word) {
  std::string bare = machine::dos_upper(word);
  std::erase(bare, '.');
  return std::find(std::begin(kSuffixes), std::end(kSuffixes), bare) != std::end(kSuffixes);
}

bool is_particle(std::string_view word) {
  if (word.ends_with('.')) word.remove_suffix(1);
  return std::find(std::begin(kParticles), std::end(kParticles), machine::dos_upper(word)) !=
         std::end(kParticles);
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  constexpr std::string_view kBlanks = " \t";
  for (std::size_t start = text.find_first_not_of(kBlanks); start != std::string_view::npos;) {
    const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return words;
}

std::string joined(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t n = from; n < to; ++n) text += (text.empty() ? "" : " ") + std::string(words[n]);
  return text;
}

// The text's words separated by one blank.
std::string in_one_blank(std::string_view text) {
  const auto words = words_of(text);
  return joined(words, 0, words.size());
}

bool all_suffixes(std::string_view part) {
  const auto words = words_of(part);
  return !words.empty() && std::all_of(words.begin(), words.end(), is_suffix);
}

// "Dr. Ludwig van Beethoven Jr.": the first word stays with the first name, whatever it is.
NameParts split_at_last_word(std::string_view name) {
  const auto words = words_of(name);
  if (words.empty()) return {};
  std::size_t end = words.size();
  while (end > 1 && is_suffix(words[end - 1])) --end;
  std::size_t last = end - 1;
  while (last > 1 && is_particle(words[last - 1])) --last;
  return {joined(words, 0, last), joined(words, last, words.size())};
}

}  // namespace

NameParts split_full_name(std::string_view name) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = name.find(',', start);
    parts.push_back(
        name.substr(start, comma == std::string_view::npos ? name.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // "John Smith, Jr." and "Smith, John, Jr.": the suffixes after a comma are the last name's.
  std::vector<std::string_view> suffixes;
  while (parts.size() > 1 && all_suffixes(parts.back())) {
    suffixes.insert(suffixes.begin(), parts.back());
    parts.pop_back();
  }
  NameParts split;
  if (parts.size() == 2) {
    // "O'Neil, Jim Jr.": the suffix after the first name is the last name's too.
    const auto first = words_of(parts[1]);
    std::size_t end = first.size();
    while (end > 0 && is_suffix(first[end - 1])) --end;
    split.first = joined(first, 0, end);
    split.last = in_one_blank(parts[0]);
    const std::string after = joined(first, end, first.size());
    if (!after.empty()) split.last += (split.last.empty() ? "" : " ") + after;
  } else if (parts.size() == 1) {
    split = split_at_last_word(parts[0]);
  } else {
    return split_at_last_word(name);
  }
  for (const std::string_view suffix : suffixes)
    split.last += (split.last.empty() ? "" : ", ") + in_one_blank(suffix);
  return split;
}

}  // namespace lists
