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

}  // namespace
