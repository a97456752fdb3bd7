// The parsers' own option tables, which the completion and the manual pages are held against,
// and the options a text names.
#pragma once

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_tables.h"

namespace {

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every name of every option of the table.
inline std::set<std::string> names_of(const app::OptionTable& table) {
  std::set<std::string> names;
  for (const auto& option : table) names.insert(option.begin(), option.end());
  return names;
}

// The options (--name, and -o) that a text names.
inline std::set<std::string> options_in(const std::string& text) {
  static const std::regex option(R"((^|[^\w-])(--?[a-z][a-z-]*[a-z]|-o)\b)");
  std::set<std::string> options;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    options.insert((*it)[2]);
  return options;
}

}  // namespace
