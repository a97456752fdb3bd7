// A count with its noun, the noun plural unless the count is one: "1 record", "3 records",
// "1 DUPLICATE", "0 DUPLICATES". The plural's S is in the noun's case.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace frame {

template <std::integral Count>
std::string counted(Count count, std::string_view noun) {
  std::string text = std::to_string(count) + " ";
  text += noun;
  if (count != 1) text += !noun.empty() && noun.back() >= 'A' && noun.back() <= 'Z' ? "S" : "s";
  return text;
}

}  // namespace frame
