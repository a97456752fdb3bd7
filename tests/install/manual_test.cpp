// The manual pages of the source: clean for mandoc's and man's checks, and showing and
// describing every option the command line's parsers take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "machine/sheets.h"
#include "tests/app/executable.h"
#include "tests/install/option_tables.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPages = fs::path(QS_SOURCE_DIR) / "man";
const char* const kPageNames[] = {"quillsender.1", "quillsender-list.1", "quillsender-preview.1",
                                  "quillsender-files.5"};

std::string page_path(const std::string& name) {
  return (kPages / name).string();
}

TEST(Manual, EveryPageIsCleanForMandocAndMan) {
  for (const std::string name : kPageNames) {
    const auto lint = run_shell("mandoc -T lint -W warning '" + page_path(name) + "'");
    EXPECT_EQ(lint.status, 0) << name << ": " << lint.output;
    EXPECT_EQ(lint.output, "") << name;
    // man's own formatter, its warnings alone (the page goes to /dev/null).
    const auto man =
        run_shell("man --warnings -E UTF-8 -l '" + page_path(name) + "' 2>&1 >/dev/null");
    EXPECT_EQ(man.status, 0) << name << ": " << man.output;
    EXPECT_EQ(man.output, "") << name;
  }
}

// A page's source with its escapes for hyphens, blanks and fonts read as the characters they
// stand for.
std::string page_text(const std::string& name) {
  std::ifstream in(page_path(name));
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  text = std::regex_replace(text, std::regex(R"(\\~)"), " ");
  return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The page of each command of the command line.
std::string page_of(const std::string& command) {
  if (command.starts_with("list ")) return "quillsender-list.1";
  if (command == "preview" || command == "print-sheet") return "quillsender-preview.1";
  return "quillsender.1";
}

// The options of the command's synopsis: its .SY blocks ("quillsender", "quillsender list
// import") and, for a list tool, those of "quillsender list" itself.
std::set<std::string> synopsis_options(const std::string& page, const std::string& command) {
  const std::string name = "quillsender" + (command.empty() ? "" : " " + command);
  const std::string family = command.starts_with("list ") ? "quillsender list" : name;
  std::string synopsis;
  bool in = false;
  for (const auto& line : lines_of(page)) {
    if (line.starts_with(".SY")) {
      std::string named = line.substr(3);
      named.erase(std::remove(named.begin(), named.end(), '"'), named.end());
      named.erase(0, named.find_first_not_of(' '));
      in = named == name || named == family;
    } else if (line == ".YS") {
      in = false;
    } else if (in) {
      synopsis += line + "\n";
    }
  }
  return options_in(synopsis);
}

// Each page's synopsis shows every option the command's parser takes (by one of its names) and
// no other; its text describes every name of each, and every sheet of the package.
TEST(Manual, EachPageShowsAndDescribesTheOptionsItsCommandsParserTakes) {
  for (const auto& command : app::command_options()) {
    const std::string page = page_text(page_of(command.command));
    const auto shown = synopsis_options(page, command.command);
    const auto taken = names_of(command.options);
    for (const auto& option : command.options) {
      EXPECT_TRUE(std::any_of(option.begin(), option.end(),
                              [&](const std::string& name) { return shown.count(name) > 0; }))
          << "the synopsis of \"" << command.command << "\" does not show " << option.front();
      for (const auto& name : option)
        EXPECT_TRUE(options_in(page).count(name))
            << page_of(command.command) << " does not describe " << name;
    }
    for (const auto& name : shown)
      EXPECT_TRUE(taken.count(name)) << "the synopsis of \"" << command.command << "\" shows "
                                     << name << ", which its parser does not take";
  }
  const std::string preview = page_text("quillsender-preview.1");
  for (const auto& sheet : machine::kSheets)
    EXPECT_NE(preview.find(".B " + std::string(sheet.name) + "\n"), std::string::npos)
        << "no sheet " << sheet.name;
}

}  // namespace
