// Reading the command line's help text: the options it names, and the lines of one command.
#pragma once

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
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

// The help's usage of one command ("preview", "list import"): its line and the indented lines
// that go on from it.
inline std::string usage_of(const std::string& help, const std::string& command) {
  static const std::regex continued("^ {20,}\\[");
  std::string usage;
  bool in = false;
  for (const auto& line : lines_of(help)) {
    if (line.find("quillsender " + command + " ") != std::string::npos)
      in = true;
    else if (!std::regex_search(line, continued))
      in = false;
    if (in) usage += line + "\n";
  }
  return usage;
}

// The machine's own options in its help: the lines that begin with one.
inline std::string machine_options_of(const std::string& help) {
  std::string options;
  for (const auto& line : lines_of(help))
    if (line.starts_with("  --")) options += line + "\n";
  return options;
}

// The sheet names the help lists ("The sheets: letter-2, letter-4, ...").
inline std::set<std::string> sheets_in(const std::string& help) {
  static const std::regex sheets(R"(The sheets: ([^.]*)\.)");
  static const std::regex name(R"([a-z0-9-]+)");
  std::set<std::string> names;
  std::smatch found;
  if (!std::regex_search(help, found, sheets)) return names;
  const std::string list = found[1];
  for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator();
       ++it)
    names.insert(it->str());
  return names;
}

}  // namespace
