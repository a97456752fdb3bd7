// The manual pages of the source: clean for mandoc's and man's checks, and describing every
// option the command line's own help names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/app/executable.h"
#include "tests/install/help_text.h"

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

// What the help shows, the page of that command describes: every option, and every sheet.
TEST(Manual, EachPageDescribesEveryOptionAndSheetItsHelpNames) {
  const auto help = run_executable("--help").output;
  const auto list_help = run_executable("list --help").output;
  const struct {
    const char* page;
    std::string help;
  } cases[] = {
      {"quillsender.1", machine_options_of(help)},
      {"quillsender-list.1", list_help},
      {"quillsender-preview.1", usage_of(help, "preview") + usage_of(help, "print-sheet")},
  };
  for (const auto& c : cases) {
    const auto on_the_page = options_in(page_text(c.page));
    const auto in_the_help = options_in(c.help);
    ASSERT_GT(in_the_help.size(), 1u) << c.page;
    for (const auto& option : in_the_help)
      EXPECT_TRUE(on_the_page.count(option)) << c.page << " does not describe " << option;
  }
  const std::string preview = page_text("quillsender-preview.1");
  ASSERT_GT(sheets_in(help).size(), 1u);
  for (const auto& sheet : sheets_in(help))
    EXPECT_NE(preview.find(".B " + sheet + "\n"), std::string::npos) << "no sheet " << sheet;
}

}  // namespace
