// The bash completion of the source, called as bash calls it on a Tab: what it offers after the
// words typed so far.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/list_args.h"
#include "machine/sheets.h"
#include "tests/app/executable.h"
#include "tests/install/option_tables.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

class Completion : public ::testing::Test {
 protected:
  qs_test::TempDir dir;

  void SetUp() override {
    // The user's data folder, another folder for --drive, and a CUPS with two queues.
    for (const char* name : {"MEMBERS", "CLUB", "SAMPLE.MSS", "quillsender.block", "TOOLONGNAME"})
      dir.write(std::string("data/quillsender/") + name, "");
    dir.write("other/SPRING", "");
    dir.write("work/addresses.csv", "");
    dir.write("work/notes.txt", "");
    dir.write("bin/lpstat", "#!/bin/sh\n[ \"$1\" = -e ] && printf 'Cards\\nOffice\\n'\n");
    fs::permissions(dir.path() / "bin/lpstat", fs::perms::owner_all);
  }

  // The offers for the command line, typed in the folder work/.
  std::vector<std::string> offers(const std::string& line) const {
    const auto outcome = run_shell(
        "cd '" + (dir.path() / "work").string() + "' && XDG_DATA_HOME='" +
        (dir.path() / "data").string() + "' PATH='" + (dir.path() / "bin").string() +
        "':\"$PATH\" bash '" QS_SOURCE_DIR "/tests/install/complete_line.bash' '" QS_SOURCE_DIR
        "/completion/quillsender' '" +
        line + "'");
    EXPECT_EQ(outcome.status, 0) << line << ": " << outcome.output;
    return lines_of(outcome.output);
  }

  using Offers = std::vector<std::string>;
};

TEST_F(Completion, OffersWhatEachPlaceOfTheLineTakes) {
  const std::string other = (dir.path() / "other").string();
  const struct {
    std::string line;
    Completion::Offers expected;
  } cases[] = {
      {"quillsender ",
       {"HEADEDIT", "MAILER", "MAILRUN", "NOTEEDIT", "list", "preview", "print-sheet"}},
      {"quillsender --printer-q", {"--printer-queue"}},
      {"quillsender --keys k.txt ", {"HEADEDIT", "MAILER", "MAILRUN", "NOTEEDIT"}},
      // the queues as lpstat names them, the option's value given apart or after "="
      {"quillsender --printer-queue ", {"Cards", "Office"}},
      {"quillsender --printer-queue=Of", {"Office"}},
      {"quillsender print-sheet cards.prn --queue ", {"Cards", "Office"}},
      {"quillsender preview cards.prn --sheet ", {"a4-2", "a4-4", "letter-2", "letter-4"}},
      {"quillsender print-sheet cards.prn --sheet le", {"letter-2", "letter-4"}},
      {"quillsender preview ", {"addresses.csv", "notes.txt"}},
      // drives: the letter first, then what the drive takes after its "="
      {"quillsender --drive ", {"A=", "B=", "C=", "D="}},
      {"quillsender --drive C=" + (dir.path() / "oth").string(), {other}},
      {"quillsender --drive-fault C=", {"61", "70", "71", "72"}},
      // the list tools, the lists of drive C, and a CSV file to import
      {"quillsender list ", {"--help", "check", "duplicates", "export", "import", "sort", "zips"}},
      {"quillsender list check ", {"CLUB", "MEMBERS"}},
      {"quillsender list check CL", {"CLUB"}},
      {"quillsender list check CLUB ", {}},
      {"quillsender list export --drive C=" + other + " ", {"SPRING"}},
      {"quillsender list import ", {"addresses.csv"}},
      {"quillsender list import addresses.csv ", {"CLUB", "MEMBERS"}},
      {"quillsender list import --map city=4 addresses.csv ", {"CLUB", "MEMBERS"}},
      {"quillsender list export CLUB -", {"--drive", "--help", "-o"}},
      // the lists of a mailing, as many as it has, and the orders of a sort
      {"quillsender list sort CLUB ", {"CLUB", "MEMBERS"}},
      {"quillsender list sort CLUB --by ", {"city", "class", "name", "zip"}},
      {"quillsender list zips --min 5 CLUB ", {"CLUB", "MEMBERS"}},
  };
  for (const auto& c : cases) EXPECT_EQ(offers(c.line), c.expected) << c.line;
}

// The options offered at a "-" are the ones each command's parser takes, the tools offered
// after "list" are the list parser's, and the sheets offered are the package's.
TEST_F(Completion, OffersWhatTheParsersTakeAndThePackagesSheets) {
  const auto commands = app::command_options();
  ASSERT_GE(commands.size(), 9u);
  for (const auto& command : commands) {
    const std::string line =
        "quillsender " + (command.command.empty() ? "" : command.command + " ");
    const auto offered = offers(line + "-");
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), names_of(command.options))
        << line << "-";
  }
  auto tools = app::list_tool_names();
  tools.push_back("--help");
  const auto offered_tools = offers("quillsender list ");
  EXPECT_EQ(std::set<std::string>(offered_tools.begin(), offered_tools.end()),
            std::set<std::string>(tools.begin(), tools.end()));
  std::set<std::string> sheets;
  for (const auto& sheet : machine::kSheets) sheets.emplace(sheet.name);
  const auto offered_sheets = offers("quillsender print-sheet cards.prn --sheet ");
  EXPECT_EQ(std::set<std::string>(offered_sheets.begin(), offered_sheets.end()), sheets);
}

}  // namespace
