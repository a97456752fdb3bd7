// The list tools on the command line: a spreadsheet's export made into a list, checked, printed
// from and got back out; bad input refused with the file and the line, nothing written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "machine/cp437.h"
#include "tests/app/executable.h"
#include "tests/app/list_drive_test.h"
#include "tests/support/harness.h"

namespace {

using ListCommand = ListDriveTest;

// The rows hold what an import can trip over: a byte order mark before the first heading, a comma
// inside quotes, a ZIP with a leading zero, an empty last field and letters outside ASCII.
const std::string kSpreadsheet =
    "\xEF\xBB\xBF"
    "First Name,Last Name,Address,City,State,ZIP,Phone\r\n"
    "Ruth,Abbott,\"12 Elm Street, Apt 3\",Springfield,IL,02701,555-0100\r\n"
    "Zoë,Müller,7 Lake Road,Madison,WI,53703,\r\n";

// One list goes through import, check, print, export and a second import, each step working on
// what an earlier one wrote, so an early failure brings later ones with it. The name is typed as
// club and stored as CLUB.
TEST_F(ListCommand, ASpreadsheetExportBecomesAListToCheckPrintAndExport) {
  dir.write("people.csv", kSpreadsheet);
  const auto imported = run_executable("list import " + path("people.csv") + " club" + drive());
  EXPECT_EQ(imported.status, 0) << imported.output;
  EXPECT_NE(imported.output.find("2 records written to CLUB"), std::string::npos);
  EXPECT_NE(imported.output.find("Street        from column 3 \"Address\""), std::string::npos);
  EXPECT_NE(imported.output.find("not used: column 7 \"Phone\" (no field has this heading; --map "
                                 "\"FIELD=Phone\" would take it)"),
            std::string::npos)
      << imported.output;
  // The check of what was written, and the next step.
  EXPECT_NE(imported.output.find("C:\\CLUB: 2 records, as its record count says\n"
                                 "next: print the cards from MAILER"),
            std::string::npos)
      << imported.output;
  // The first line is the record count, then comes one line of ten quoted fields for each record,
  // with the unfilled ones empty. Capitals are limited to what code page 437 has: ü becomes Ü,
  // byte 0x9A, but there is no Ë, so Zoë becomes ZOE.
  EXPECT_EQ(
      list_file("CLUB"),
      " 2 \r\n"
      "\"ABBOTT\",\"12 ELM STREET, APT 3\",\"RUTH\",\"SPRINGFIELD\",\"IL\",\"02701\",\"\",\"\","
      "\"\",\"\"\r\n"
      "\"M\x9aLLER\",\"7 LAKE ROAD\",\"ZOE\",\"MADISON\",\"WI\",\"53703\",\"\",\"\",\"\","
      "\"\"\r\n");

  const auto checked = run_executable("list check club" + drive());
  EXPECT_EQ(checked.status, 0) << checked.output;
  EXPECT_EQ(checked.output, "C:\\CLUB: 2 records, as its record count says\n");

  // MAILRUN's addresses-only job prints every record of it.
  qs_test::RunRequest print;
  // The keys name the list and then choose 1, every record. The test of the export files below
  // chooses 2 for a last name and 3 for a city instead.
  print.program = "MAILRUN";
  print.block[1] = "C";
  print.block[48] = "4";
  print.keys = "CLUB<Enter>1N";
  print.drives = {{'C', dir.path() / "c"}};
  const auto printed = qs_test::run(print);
  EXPECT_NE(printed.printer.find("RUTH ABBOTT   \r\n"), std::string::npos) << printed.printer;
  EXPECT_NE(printed.printer.find("MADISON  WI  53703\r\n"), std::string::npos);

  const auto exported = run_executable("list export club -o " + path("back.csv") + drive());
  EXPECT_EQ(exported.status, 0) << exported.output;
  EXPECT_EQ(
      dir.read("back.csv"),
      "\"Last name\",\"Street\",\"First name\",\"City\",\"State code\",\"ZIP code\","
      "\"Seventh field\",\"Class code\",\"Ninth field\",\"Tenth field\"\r\n"
      "\"ABBOTT\",\"12 ELM STREET, APT 3\",\"RUTH\",\"SPRINGFIELD\",\"IL\",\"02701\",\"\","
      "\"\",\"\",\"\"\r\n"
      "\"MÜLLER\",\"7 LAKE ROAD\",\"ZOE\",\"MADISON\",\"WI\",\"53703\",\"\",\"\",\"\",\"\"\r\n");
  // Without -o the CSV goes to standard output. run_executable joins standard error to it, so the
  // equality also shows that no message is mixed in.
  const auto to_output = run_executable("list export CLUB" + drive());
  EXPECT_EQ(to_output.output, dir.read("back.csv"));

  // The export's own headings need no --map, and the text survives the way from code page 437 to
  // UTF-8 and back: the second list must equal the first byte for byte.
  EXPECT_EQ(run_executable("list import " + path("back.csv") + " again" + drive()).status, 0);
  EXPECT_EQ(list_file("AGAIN"), list_file("CLUB"));

  // --keep-case keeps the letters as the file has them.
  const auto kept =
      run_executable("list import " + path("people.csv") + " kept --keep-case" + drive());
  EXPECT_EQ(kept.status, 0) << kept.output;
  EXPECT_TRUE(list_file("KEPT").starts_with(" 2 \r\n\"Abbott\",\"12 Elm Street, Apt 3\",\"Ruth\""));
  EXPECT_NE(kept.output.find("letters kept in the case the file has them (--keep-case)"),
            std::string::npos);
}

// The code page 437 bytes of a UTF-8 text, as the printer gets them.
std::string cp437(const std::string& utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    // next_utf8 moves the position past the character it reads, which is why the loop has no step
    // of its own. Both results are dereferenced without a check, so pass only valid UTF-8 whose
    // characters code page 437 has.
    const auto character = machine::next_utf8(utf8, at);
    bytes += static_cast<char>(*machine::cp437_from_unicode(*character));
  }
  return bytes;
}

// What a user types at MAILRUN's selection, where Caps Lock is on: a script's letter a to z
// arrives as its capital.
std::string typed_in_capitals(const std::string& capitals) {
  // Only A to Z change. The UTF-8 bytes of other letters fall outside that range and stay
  // capitals: PEÑA is typed as peÑa, O'NEIL as o'neil.
  std::string keys;
  for (const char c : capitals) keys += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return keys;
}

// The exports people have, each a small file beside this test: imported with the options they
// need, then printed by MAILRUN from a selection by last name and one by city, typed in capitals.
TEST_F(ListCommand, EveryKindOfExportPrintsTheRightCardsFromASelectionTypedInCapitals) {
  // The three printed lines of an address, compared exactly: the blanks at the end of name_line
  // are part of what MAILRUN prints and must stay.
  struct Card {
    std::string name_line, street, place;  // UTF-8
  };
  // The two selections are independent, so the city need not be that of the card: PEÑA lives in
  // Santa Fe, while the city asked for is Springfield. Options start with a blank because they are
  // appended straight after the list name.
  const struct {
    const char* file;
    std::string options;
    std::string last_name;  // the selection by last name
    Card card;              // the one card it prints
    std::string city;       // the selection by city
    int city_cards;
    std::string output_part;  // in what the import says
  } cases[] = {
      {"libreoffice.csv",
       "",
       "ABBOTT",
       {"RUTH ABBOTT   ", "12 ELM ST APT 4", "BOSTON  MA  02115"},
       "BOSTON",
       2,
       "ZIP code \"2134-1234\": the leading zero a spreadsheet drops given back, written as "
       "\"02134-1234\""},
      {"outlook.csv",
       "",
       "PEÑA",
       {"JOSÉ PEÑA   ", "88 OAK AVE", "SANTA FE  NM  87501"},
       "SPRINGFIELD",
       1,
       "Street 2      from column 17 \"Home Street 2\""},
      {"google.csv",
       "",
       "O'NEIL",
       {"TOM O'NEIL   ", "9 BAY RD", "EUGENE  OR  97401"},
       "PORTLAND",
       1,
       "Street 2      from column 12 \"Address 1 - PO Box\" and column 16"},
      {"semicolon.csv",
       " --map street=Straße",
       "WEIß",
       {"ANNA WEIß   ", "HAUPTSTR. 5; HOF", "TRENTON  NJ  08608"},
       "NEWARK",
       1,
       "fields separated by semicolon (found in the header row)"},
      {"windows1252.csv",
       " --encoding windows-1252",
       "COTÉ",
       {"RENÉE COTÉ   ", "5 RUE MAIN", "BURLINGTON  VT  05401"},
       "BURLINGTON",
       2,
       "read as windows-1252 text"},
      {"german.csv",
       " --encoding windows-1252",
       "MÜLLER",
       {"JÜRGEN MÜLLER   ", "HAUPTSTRAßE 5 APT 4", "BOSTON  MA  02115"},
       "MADISON",
       1,
       "Street 2      from column 4 \"Adresszusatz\", joined onto the street"},
      // One name column: taken apart into the first and last name.
      {"google_name.csv",
       "",
       "O'NEIL JR.",
       {"DR. JIM O'NEIL JR.   ", "3 OAK ST", "SALEM  OR  97301"},
       "PORTLAND",
       2,
       "Last name     from column 1 \"Name\", split: its last name"},
      {"last_first.csv",
       "",
       "DE LA CRUZ",
       {"MARIA DE LA CRUZ   ", "7 LAKE RD", "BOSTON  MA  02134"},
       "BOSTON",
       2,
       "3 records written to CLUB\n3 empty rows left out: lines 3, 5 and 7\n"},
      // Beside a first-name column "Name" is the last name.
      {"german_name.csv",
       "",
       "SCHRÖDER",
       {"ANNA SCHRÖDER   ", "ELM ST 12", "MADISON  WI  53704"},
       "MADISON",
       2,
       "Last name     from column 2 \"Name\"\n"},
  };
  const std::filesystem::path exports =
      std::filesystem::path(QS_SOURCE_DIR) / "tests/lists/exports";
  for (const auto& c : cases) {
    // Every case imports under the same name, and without --replace an import refuses a list that
    // is already there.
    std::filesystem::remove(dir.path() / "c" / "CLUB");
    const auto imported = run_executable("list import " + (exports / c.file).string() + " club" +
                                         c.options + drive());
    // Without a list there is nothing to print, so a failed import ends the whole test here
    // instead of adding misleading failures below.
    ASSERT_EQ(imported.status, 0) << c.file << ": " << imported.output;
    EXPECT_NE(imported.output.find(c.output_part), std::string::npos)
        << c.file << ": " << imported.output;

    qs_test::RunRequest print;
    print.program = "MAILRUN";
    print.block[1] = "C";
    print.block[48] = "4";
    print.drives = {{'C', dir.path() / "c"}};
    print.keys = "CLUB<Enter>2" + typed_in_capitals(c.last_name) + "<Enter>N";
    const auto by_name = qs_test::run(print);
    // The address block: from column 40, the name line, an empty line, the street, the place.
    const std::string from_40(39, ' ');
    // The expected text is turned into code page 437 because those are the bytes the printer
    // receives. The line between name and street is wholly empty, without the 39 blanks.
    const std::string card = from_40 + cp437(c.card.name_line) + "\r\n\r\n" + from_40 +
                             cp437(c.card.street) + "\r\n" + from_40 + cp437(c.card.place) + "\r\n";
    EXPECT_NE(by_name.printer.find(card), std::string::npos) << c.file << ":\n" << by_name.printer;
    // The first and the last place found are the same only when the card was printed once.
    EXPECT_EQ(by_name.printer.find(card), by_name.printer.rfind(card)) << c.file;

    print.keys = "CLUB<Enter>3" + typed_in_capitals(c.city) + "<Enter>N";
    const auto by_city = qs_test::run(print);
    int cards = 0;
    // The two blanks after the city are those before the state on the place line, as in "BOSTON
    // MA  02115". They keep a city's name followed by other text from being counted.
    for (std::size_t at = by_city.printer.find(cp437(c.city) + "  "); at != std::string::npos;
         at = by_city.printer.find(cp437(c.city) + "  ", at + 1))
      ++cards;
    EXPECT_EQ(cards, c.city_cards) << c.file << ":\n" << by_city.printer;
  }
}

TEST_F(ListCommand, BadCsvExitsTwoNamingTheFileAndLineAndLeavesTheListAlone) {
  const struct {
    const char* file;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"latin1.csv", "Last name,City\r\nM\xFCller,Bern\r\n", "latin1.csv:2: not UTF-8 text"},
      {"ragged.csv", "Last name,City\r\nA,B\r\nC\r\n",
       "ragged.csv:3: the row has 1 field, the header row 2"},
      {"open.csv", "Last name,City\r\n\"A,B\r\nC,D\r\n",
       "open.csv:2: a quoted field has no closing"},
      {"noheader.csv", "Smith,Springfield\r\nJones,Peoria\r\n", "noheader.csv:1: no header row"},
  };
  for (const auto& c : cases) {
    // The list is there and --replace is not given, yet the message expected is the one about the
    // CSV: a bad file is reported ahead of the existing list.
    dir.write("c/CLUB", "the list as it was");
    dir.write(c.file, c.bytes);
    const auto outcome = run_executable("list import " + path(c.file) + " CLUB" + drive());
    EXPECT_EQ(outcome.status, 2) << c.file;
    // The whole message goes through path() because it begins with the file name, which puts the
    // test's folder in front of that name.
    EXPECT_NE(outcome.output.find("quillsender: list import: " + path(c.message)),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(list_file("CLUB"), "the list as it was") << c.file;
  }
  // A file that cannot be read gives the same exit status as a malformed one, but its message has
  // no line to name.
  const auto missing = run_executable("list import " + path("none.csv") + " CLUB" + drive());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("cannot read " + path("none.csv")), std::string::npos);
}

TEST_F(ListCommand, MapSplitAndOutputReachTheirTools) {
  // 501 records are one more than a list holds, the smallest number that needs --split.
  std::string csv = "Nachname,Ort\r\n";
  for (int n = 1; n <= 501; ++n) csv += "Meier" + std::to_string(n) + ",Bern\r\n";
  dir.write("big.csv", csv);
  // The two --map options show both ways to name a column: by its heading, and by its number
  // counted from 1, so city=2 is Ort.
  const std::string import =
      "list import " + path("big.csv") + " big --map last=Nachname" + " --map city=2" + drive();
  const auto refused = run_executable(import);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("501 records and a list holds 500 at most: add --split"),
            std::string::npos)
      << refused.output;
  // The refusal comes before anything is written; the first 500 records are not kept as a partial
  // list.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "c" / "BIG"));

  // The parts take the list's name with a number added. The records keep their order, so BIG2
  // begins with record 501.
  const auto split = run_executable(import + " --split");
  EXPECT_EQ(split.status, 0) << split.output;
  EXPECT_NE(split.output.find("500 records written to BIG1\n1 record written to BIG2\n"),
            std::string::npos)
      << split.output;
  EXPECT_TRUE(list_file("BIG2").starts_with(" 1 \r\n\"MEIER501\",\"\",\"\",\"BERN\","));

  // The folder nowhere does not exist, and the export reports that instead of creating it.
  const auto unwritable = run_executable("list export big2 -o " + path("nowhere/x.csv") + drive());
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.output.find("cannot write " + path("nowhere/x.csv")), std::string::npos);
}

// A list of the same name is the user's work: only --replace replaces it.
TEST_F(ListCommand, AnExistingListIsReplacedOnlyWhenAskedTo) {
  dir.write("people.csv", kSpreadsheet);
  dir.write("c/CLUB", "the list as it was");
  const std::string import = "list import " + path("people.csv") + " club" + drive();
  const auto refused = run_executable(import);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("the list CLUB is there already: add --replace to replace it"),
            std::string::npos)
      << refused.output;
  // The old content is no valid list, so finding it unchanged shows that the refused import did
  // not touch the file.
  EXPECT_EQ(list_file("CLUB"), "the list as it was");

  const auto replaced = run_executable(import + " --replace");
  EXPECT_EQ(replaced.status, 0) << replaced.output;
  EXPECT_TRUE(list_file("CLUB").starts_with(" 2 \r\n\"ABBOTT\""));
}

// Status 1 means that the list itself could not be loaded. Bad arguments and unusable CSV files
// give 2, so a script can tell them apart.
TEST_F(ListCommand, CheckExitsOneWhenTheListCannotBeLoaded) {
  // The count promises two records but only one follows, with all ten fields. Reading therefore
  // stops at the start of record 2, after 0 fields, and the line named is 2, the last one in the
  // file.
  dir.write("c/SHORT", " 2 \r\n\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\",\"J\"\r\n");
  const auto short_list = run_executable("list check short" + drive());
  EXPECT_EQ(short_list.status, 1);
  EXPECT_EQ(short_list.output,
            "C:\\SHORT:2: INPUT PAST END - FILE FORMATION ERROR\n"
            "the record count says 2, but the file ends in record 2 after 0 of its ten fields\n");
  const auto missing = run_executable("list check gone" + drive());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.output, "C:\\GONE: FILE NOT FOUND ON DISK\n");
  // An export of a missing list also counts as a list that cannot be loaded, hence 1, although its
  // unwritable output file above gave 2.
  EXPECT_EQ(run_executable("list export gone" + drive()).status, 1);
}

TEST_F(ListCommand, UsageAndUnusableArguments) {
  const auto help = run_executable("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* tool : {"list import FILE.csv NAME", "list export NAME", "list check NAME"})
    EXPECT_NE(help.output.find(tool), std::string::npos) << tool;
  EXPECT_EQ(run_executable("list --help").status, 0);
  // The arguments follow "list" and a --drive option, so each begins with a blank, and the empty
  // one is a command with options but no tool. An option that belongs to another tool is refused
  // by naming the tool it belongs to.
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"", "name a tool"},
      {" print CLUB", "unknown tool print"},
      {" check", "expects NAME"},
      {" import a.csv", "expects FILE.csv and NAME"},
      {" check CLUB --drive D=/tmp", "--drive D=/tmp: expects C=DIR"},
      {" check CLUB --map a=b", "--split, --replace and --map are options of list import"},
      {" import a.csv CLUB -o b.csv", "-o is an option of list export"},
      {" import a.csv CLUB --bogus", "unknown option --bogus"},
      {" import a.csv CLUB --map", "--map needs a value"},
      {" import a.csv CLUB --map lastname", "expects FIELD=COLUMN"},
  };
  for (const auto& c : cases) {
    const auto outcome = run_executable("list" + drive() + c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos)
        << c.arguments << ": " << outcome.output;
  }
}

// A signal during an import (Ctrl-C, a kill) ends it as the signal would, leaving no list and no
// unfinished file. The CSV comes through a pipe, so that the signal surely arrives while the
// import runs: the pipe opens only once the import is reading it.
TEST_F(ListCommand, ASignalDuringAnImportLeavesNoListAndNoUnfinishedFile) {
  // 1200 records with --split would make three lists, of 500, 500 and 200. Without --split the
  // import would be refused for its size and leave the folder empty anyway, which would prove
  // nothing about the signal.
  std::string csv = "Last name,City\r\n";
  for (int n = 1; n <= 1200; ++n) csv += "NAME" + std::to_string(n) + ",BERN\r\n";
  const std::string fifo = path("people.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = "C=" + path("c");
  // The program is started by fork and execl, not by run_executable, because the test needs its
  // process id to signal it and its raw wait status. Through a shell, the signal could reach the
  // shell instead, and run_shell gives back only an exit status.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child discards its output. Should execl fail, _exit ends the child at once, so that this
    // copy of the test process does not go on running tests.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(QS_EXECUTABLE, "quillsender", "list", "import", fifo.c_str(), "club", "--split",
            "--drive", folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Opening a FIFO for writing waits until a reader has opened it, and this is what holds the
  // signal back until the import has reached its input.
  const int pipe = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(pipe, 0);
  // The signal is sent between the two halves, while the import cannot yet have seen the end of
  // its input. The second write must succeed as well, so the import is expected to hold the pipe
  // open until then.
  const std::size_t half = csv.size() / 2;
  EXPECT_EQ(::write(pipe, csv.data(), half), static_cast<ssize_t>(half));
  ::kill(child, SIGTERM);
  EXPECT_EQ(::write(pipe, csv.data() + half, csv.size() - half),
            static_cast<ssize_t>(csv.size() - half));
  ::close(pipe);
  int status = 0;
  // The process must have been ended by SIGTERM itself. An ordinary exit with a status such as 143
  // would not satisfy WIFSIGNALED.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  // The whole folder is checked, not just CLUB, so numbered parts of a split and temporary files
  // under other names count too.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "c"));
}

// -o onto a device or a pipe writes in place, as the machine's own outputs do; standard output
// that cannot take the CSV is exit 2 with the host's words.
TEST_F(ListCommand, ExportOntoADeviceOrAPipeWritesInPlaceAndAFailingOutputIsExitTwo) {
  dir.write("people.csv", kSpreadsheet);
  ASSERT_EQ(run_executable("list import " + path("people.csv") + " club" + drive()).status, 0);
  const std::string expected = run_executable("list export club" + drive()).output;
  // Standard error is part of this output, so a failed export would otherwise make its error
  // message the text the pipe is compared with.
  ASSERT_TRUE(expected.starts_with("\"Last name\""));

  const std::string fifo = path("out.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  // Both ends of a FIFO wait for each other on opening, and run_executable returns only when the
  // export has ended, so the reading needs a thread of its own.
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    got.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  const auto to_pipe = run_executable("list export club -o " + fifo + drive());
  // Should the export not have opened the pipe, an end of it lets the reader go.
  if (const int end = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); end >= 0) ::close(end);
  // O_NONBLOCK makes the open above fail at once when no reader is left, instead of waiting for
  // one. The thread writes to got, which may be read only after this join.
  reader.join();
  EXPECT_EQ(to_pipe.status, 0) << to_pipe.output;
  EXPECT_EQ(got, expected);
  // The path must still be a FIFO: an export that wrote a temporary file and renamed it over the
  // path would have left a regular file here.
  struct stat node {};
  ASSERT_EQ(::stat(fifo.c_str(), &node), 0);
  EXPECT_TRUE(S_ISFIFO(node.st_mode));

  EXPECT_EQ(run_executable("list export club -o /dev/null" + drive()).status, 0);
  // Linux lets /dev/full be opened but fails each write to it with "No space left on device", so
  // the error comes from the writing and not from the opening.
  const auto full = run_executable("list export club -o /dev/full" + drive());
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.output.find("cannot write /dev/full: No space left on device"), std::string::npos)
      << full.output;
  // Standard output on a full disk: the shell's subshell gives the message back on its own.
  const auto full_output = run_executable("list export club" + drive() + " >/dev/full )", {}, "( ");
  // The shell sees "( program ... >/dev/full ) 2>&1". The 2>&1 that run_shell adds stands outside
  // the parentheses, so standard error still reaches the pipe. Without them it would follow
  // >/dev/full and send the message there as well.
  EXPECT_EQ(full_output.status, 2);
  EXPECT_NE(full_output.output.find(
                "quillsender: list export: cannot write to standard output: No space left on "
                "device"),
            std::string::npos)
      << full_output.output;
}

// The options of the import that read a spreadsheet's file, and names DOS would not take.
TEST_F(ListCommand, SeparatorEncodingAndBadListNames) {
  dir.write("semi.csv", "Nachname;Ort\r\nMeier;Bern\r\n");
  // The semicolon is quoted for the shell, which would otherwise end the command there.
  const auto semi =
      run_executable("list import " + path("semi.csv") +
                     " semi --separator ';' --map last=Nachname --map city=Ort" + drive());
  EXPECT_EQ(semi.status, 0) << semi.output;
  // The line ends right after "semicolon" because the separator was given. One that the import
  // works out for itself is followed by "(found in the header row)".
  EXPECT_NE(semi.output.find("fields separated by semicolon\n"), std::string::npos) << semi.output;
  EXPECT_TRUE(list_file("SEMI").starts_with(" 1 \r\n\"MEIER\",\"\",\"\",\"BERN\""));

  // semi.csv is a readable file, so these imports fail for their option or list name. The bytes C3
  // 89 are É, a letter code page 437 has but a list name may not contain, and A B is quoted so
  // that the shell passes it as one argument.
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {" import " + path("semi.csv") + " x --separator :", "--separator :: expects , ; tab or |"},
      {" import " + path("semi.csv") + " x --encoding klingon",
       "--encoding klingon: not an encoding this system's iconv knows"},
      {" export x --keep-case", "--keep-case is an option of list import"},
      {" check \xC3\x89", "the list name \"\xC3\x89\" is not a DOS file name"},
      {" export A/B", "the list name \"A/B\" is not a DOS file name"},
      {" import " + path("semi.csv") + " \"A B\"", "the list name \"A B\" is not a DOS file name"},
  };
  for (const auto& c : cases) {
    const auto outcome = run_executable("list" + drive() + c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos)
        << c.arguments << ": " << outcome.output;
  }
  // One entry in the folder means that the refused imports left neither a list nor a temporary
  // file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "c"),
                          std::filesystem::directory_iterator()),
            1);  // SEMI alone
}

}  // namespace
