// The arguments of preview, print-sheet and the list tools: taken wherever they stand, the first
// problem of the line told in the command's words; and each command's own help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_tables.h"
#include "app/list_args.h"
#include "app/printing_args.h"
#include "tests/app/executable.h"

namespace {

using Args = std::vector<std::string>;

TEST(PrintingArgs, TheFirstProblemOfTheLineIsTheOneTold) {
  const struct {
    // The command's name comes first, as the parser expects it, followed by the words of the line.
    Args args;
    std::string error;
  } cases[] = {
      {{"preview", "a.prn", "b.prn", "-o", "c.pdf"}, "one printer file only: b.prn"},
      {{"preview", "a.prn", "--queue", "Q"}, "unknown option --queue for preview"},
      {{"print-sheet", "a.prn", "-o", "c.pdf"}, "unknown option -o for print-sheet"},
      {{"preview", "a.prn", "--bogus"}, "unknown option --bogus for preview"},
      {{"preview", "--bogus", "a.prn", "b.prn"}, "unknown option --bogus for preview"},
      {{"preview", "--lines", "0", "--sheet", "none"}, "--lines 0: a whole number from 1 to 200"},
      {{"preview", "--lines", "2.5", "-o", "c.pdf"}, "--lines 2.5: a whole number from 1 to 200"},
      {{"preview", "--offset-y", "-50.5"}, "--offset-y -50.5: millimetres from -50 to 50"},
      {{"preview", "--offset-x", "nan"}, "--offset-x nan: millimetres from -50 to 50"},
      {{"preview", "--sheet", "a5"}, "--sheet a5: the sheets are letter-2, letter-4, a4-2, a4-4"},
      {{"print-sheet", "--queue", "a b"}, "--queue a b: not a queue name"},
      {{"preview", "a.prn", "-o"}, "-o needs a value"},
      {{"preview", "a.prn", "--", "-o", "c.pdf"}, "unknown option -- for preview"},
      {{"preview", "a.prn"}, "preview needs -o FILE.pdf or --png DIR"},
      {{"print-sheet", "a.prn", "--queue", "Q"}, "print-sheet needs --queue NAME and --sheet NAME"},
  };
  // EXPECT rather than ASSERT lets the later rows run after one fails, and the streamed message
  // says which row it was.
  for (const auto& c : cases) {
    // Made anew for each row, so nothing parsed or told for one line can carry over to the next.
    app::PrintingArgs parsed;
    std::string error;
    EXPECT_FALSE(app::parse_printing_args(c.args, parsed, error)) << c.error;
    // The whole message is compared, so a change of wording in the parser needs the same change in
    // the table.
    EXPECT_EQ(error, c.error);
  }
}

TEST(PrintingArgs, EachIsTakenAfterItsOptionOrItsEqualsSign) {
  app::PrintingArgs preview;
  std::string error;
  // Values that look like options are the point here: "-5" after --offset-x is its value, and a
  // lone "-" is the printer file. ASSERT stops the test on a refusal, before the checks below
  // dereference fields that may not be set.
  ASSERT_TRUE(app::parse_printing_args({"preview", "--offset-x", "-5", "--output=c.pdf", "-",
                                        "--lines", "20.0", "--png", "pictures"},
                                       preview, error))
      << error;
  EXPECT_EQ(preview.print_file, "-");
  EXPECT_EQ(*preview.pdf, "c.pdf");
  EXPECT_EQ(*preview.png_folder, "pictures");
  // "20.0" counts as a whole number and gives 20, while the table above has "2.5" refused.
  EXPECT_EQ(preview.lines, 20);
  EXPECT_EQ(*preview.offset_x_mm, -5);
  // One structure serves both commands; this flag is false after preview and true after
  // print-sheet.
  EXPECT_FALSE(preview.sheets_to_queue);
  app::PrintingArgs sheets;
  ASSERT_TRUE(
      app::parse_printing_args({"print-sheet", "--queue", "Office", "--sheet=a4-4"}, sheets, error))
      << error;
  EXPECT_TRUE(sheets.sheets_to_queue);
  EXPECT_TRUE(sheets.print_file.empty());  // the data folder's printer file
  EXPECT_EQ(*sheets.queue, "Office");
  EXPECT_EQ(sheets.sheet->name, "a4-4");
  // Asked for help, a command needs nothing else.
  app::PrintingArgs help;
  // Without --help this line would be refused for its missing --queue and --sheet.
  ASSERT_TRUE(app::parse_printing_args({"print-sheet", "--help"}, help, error)) << error;
  EXPECT_TRUE(help.help);
}

// An option that takes no value is unknown once it is given one, so "--split=yes" is told whole.
// The missing tool is told for "--drive C=/tmp" because the option itself is good.
TEST(ListArgs, TheFirstProblemOfTheLineIsTheOneTold) {
  const struct {
    Args args;
    std::string error;
  } cases[] = {
      {{"list", "--bogus", "check", "CLUB"}, "unknown option --bogus"},
      {{"list", "check", "CLUB", "--bogus=x"}, "unknown option --bogus=x"},
      {{"list", "import", "a.csv", "CLUB", "--split=yes"}, "unknown option --split=yes"},
      {{"list", "--map", "x", "check", "CLUB"}, "--map x: expects FIELD=COLUMN"},
      {{"list", "check", "CLUB", "--replace"},
       "--replace is an option of list import, list sort and list duplicates"},
      {{"list", "zips", "CLUB", "--into", "X", "--min", "0"},
       "--min 0: expects a number of pieces from 1 to 50000"},
      {{"list", "sort", "CLUB", "--by"}, "--by needs a value"},
      {{"list", "--"}, "unknown option --"},
      {{"list", "--drive", "C=/tmp"},
       "name a tool: import, export, check, sort, duplicates or zips"},
      {{"list", "print", "CLUB"}, "unknown tool print"},
  };
  for (const auto& c : cases) {
    app::ListArgs parsed;
    std::string error;
    EXPECT_FALSE(app::parse_list_args(c.args, parsed, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// A tool's options may stand before its name, and a value after "=".
TEST(ListArgs, OptionsAreTakenWhereverTheyStand) {
  app::ListArgs parsed;
  std::string error;
  // In "--drive=C=/tmp/x" the first "=" ends the option's name and the second parts the drive
  // letter from its folder, leaving "/tmp/x". The bare --split must not swallow the word after it.
  ASSERT_TRUE(app::parse_list_args({"list", "--split", "--drive=C=/tmp/x", "import", "-", "CLUB",
                                    "--map", "city=4", "--separator", ";"},
                                   parsed, error))
      << error;
  EXPECT_EQ(parsed.tool, app::ListTool::kImport);
  // The tool's own name is not among the names, and the others keep their order.
  EXPECT_EQ(parsed.names, (Args{"-", "CLUB"}));
  EXPECT_TRUE(parsed.split);
  EXPECT_EQ(*parsed.drive, "/tmp/x");
  EXPECT_EQ(parsed.separator, ';');
  // ASSERT, since reading maps[0] from an empty vector would be undefined.
  ASSERT_EQ(parsed.maps.size(), 1u);
  EXPECT_EQ(parsed.maps[0], std::make_pair(std::string("city"), std::string("4")));
}

// Every command answers --help with its own usage, naming each option its parser takes and
// where the command line is described.
TEST(CommandHelp, EachCommandHasItsOwnHelp) {
  // The loop follows the program's own table, so a command added there is tested here without a
  // change.
  for (const auto& command : app::command_options()) {
    const auto help = run_executable(command.command + " --help");
    EXPECT_EQ(help.status, 0) << command.command << ": " << help.output;
    EXPECT_TRUE(help.output.starts_with("usage: quillsender " + command.command))
        << command.command << ": " << help.output;
    // An option may have several spellings, and the help has to contain each of them.
    for (const auto& option : command.options)
      for (const auto& name : option)
        EXPECT_NE(help.output.find(name), std::string::npos)
            << command.command << " --help does not name " << name << ":\n"
            << help.output;
    // In the build tree, the description is the source's.
    EXPECT_NE(help.output.find(QS_SOURCE_DIR "/docs/machine-cli.md"), std::string::npos)
        << command.command << ": " << help.output;
  }
  // A tool's help is its own: import's says nothing of the bundle report.
  const auto import = run_executable("list import --help").output;
  EXPECT_EQ(import.find("list zips"), std::string::npos) << import;
  // This keeps the check above honest: empty output would also lack "list zips", but it could not
  // name --keep-case.
  EXPECT_NE(import.find("--keep-case"), std::string::npos) << import;
}

}  // namespace
