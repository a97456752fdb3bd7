// MAILER's import item: a CSV file of the data path picked by its own name, its columns shown and
// changed on the column page, made into a list that MAILRUN selects from by what is typed in
// capitals, with the summary, the changes and the check shown; bad files and failing disks
// refused on the page with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "tests/support/harness.h"

namespace {

constexpr const char* kToImport = "<Down><Down><Down><Down><Down><Down><Down><Down><Enter>";
constexpr machine::Colour kText{15, 1};
constexpr machine::Colour kValue{14, 1};
constexpr machine::Colour kProblem{15, 4};
constexpr machine::Colour kBar{0, 15};

const std::string kCsv =
    "First Name,Surname,Street,Apt,City,State,ZIP,Notes\r\n"
    "Ruth,Abbott,12 Elm St,4,Springfield,MA,2115,\r\n"
    "Zoë,Müller,\"7 Lake Road, Flat 2\",,Madison,WI,53703,likes tulips\r\n";

// The cells from column 4 of the row, as many as the text has characters (plain ASCII).
std::string at(const qs_test::RunResult& result, int row, const std::string& text) {
  return result.text(row, 4, static_cast<int>(text.size()));
}

class ImportItem : public ::testing::Test {
 protected:
  qs_test::Disk disk{"MAILER"};
  qs_test::RunResult run(const std::string& keys, std::vector<std::pair<char, int>> faults = {}) {
    return disk.run(keys, {}, std::move(faults));
  }
  // The first CSV file, the list name, the column page as it stands.
  std::string import_keys(const std::string& list = "club") {
    return std::string(kToImport) + "<Enter>" + list + "<Enter><Enter>";
  }
};

TEST_F(ImportItem, ListsTheCsvFilesByTheirOwnNamesAndAsksForOne) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  disk.folder().write("club_libre.csv", kCsv);
  disk.folder().write("Shop.Csv", kCsv);
  disk.folder().write("NOTES.TXT", "not a CSV file");
  disk.folder().write(".unfinished.csv", kCsv);
  const auto result = run(kToImport);
  EXPECT_TRUE(result.logged("cmd ~X:S=IMPORT/"));
  EXPECT_EQ(result.text(3, 4, 16), "CSV FILES IN C:\\");
  EXPECT_EQ(result.text(5, 4, 20), "  1  club_libre.csv ");
  EXPECT_EQ(result.colour(5, 4), kBar);
  EXPECT_EQ(result.text(6, 4, 20), "  2  MEMBERS.CSV    ");
  EXPECT_EQ(result.colour(6, 4), kValue);
  EXPECT_EQ(result.text(7, 4, 20), "  3  Shop.Csv       ");
  EXPECT_EQ(result.text(8, 4, 20), std::string(20, ' '));
  EXPECT_EQ(result.text(18, 4, 26), "FILE NUMBER ..............");
  EXPECT_EQ(result.colour(18, 4), kText);
  EXPECT_EQ(result.cursor_row, 18);
  EXPECT_EQ(result.cursor_column, 32);
}

// A number picks its file, Up and Down move the bar (going round at the ends) and Enter takes the
// bar's file; a number without a file is refused with the numbers there are.
// With no CSV file in the data path, the page names the computer's own folder to save the
// spreadsheet in, as the data path's folder stands on the disk.
TEST_F(ImportItem, WithNoCsvFileThePageNamesTheFolderToSaveOneIn) {
  std::filesystem::create_directories(disk.folder().path() / "CLUB");
  machine::CommonBlock block;
  block[1] = "C";
  block[2] = "CLUB";
  const auto result = disk.run(kToImport, block);
  EXPECT_EQ(at(result, 5, "NO CSV FILES HERE: SAVE THE SPREADSHEET AS CSV IN THE FOLDER"),
            "NO CSV FILES HERE: SAVE THE SPREADSHEET AS CSV IN THE FOLDER");
  const std::string folder = (disk.folder().path() / "CLUB").string();
  EXPECT_EQ(at(result, 6, folder), folder) << result.dump;
  EXPECT_EQ(result.colour(6, 4), kValue);
  EXPECT_EQ(at(result, 23, "PRESS ANY KEY FOR THE MENU"), "PRESS ANY KEY FOR THE MENU");
}

TEST_F(ImportItem, AFileIsPickedByItsNumberOrWithTheArrows) {
  disk.folder().write("a.csv", "Last name\r\nADAMS\r\n");
  disk.folder().write("b.csv", "Last name\r\nBROWN\r\n");
  disk.folder().write("c.csv", "Last name\r\nCOOK\r\n");
  const struct {
    std::string pick;
    std::string file;
  } cases[] = {
      {"2<Enter>", "b.csv"},       {"<Down><Enter>", "b.csv"},
      {"<Up><Enter>", "c.csv"},    {"<Down><Down><Down><Enter>", "a.csv"},
      {"<Down>3<Enter>", "c.csv"}, {"<PgDn><Enter>", "c.csv"},
  };
  for (const auto& c : cases) {
    const auto result = run(std::string(kToImport) + c.pick);
    EXPECT_EQ(result.text(3, 4, 9 + static_cast<int>(c.file.size()) + 3), "CSV FILE C:\\" + c.file)
        << c.pick;
  }
  const auto refused = run(std::string(kToImport) + "9<Enter>");
  EXPECT_EQ(refused.text(19, 4, 38), "THERE IS NO FILE NUMBER 9: TYPE 1 TO 3");
  EXPECT_EQ(refused.colour(19, 4), kProblem);
  EXPECT_TRUE(refused.logged("tone 37 10"));
  EXPECT_EQ(refused.cursor_row, 18);
}

// Twelve files a window; the bar takes the window with it, and a long name is cut with a mark.
TEST_F(ImportItem, AListingLongerThanThePageMovesWithTheBar) {
  for (int n = 1; n <= 15; ++n) {
    std::string name = "list " + std::string(n < 10 ? "0" : "") + std::to_string(n);
    if (n == 13) name += " of the members of the spring garden club who paid by the first of may";
    disk.folder().write(name + ".csv", "Last name\r\nADAMS\r\n");
  }
  const auto first = run(kToImport);
  EXPECT_EQ(first.text(5, 4, 15), "  1  list 01.cs");
  EXPECT_EQ(first.text(16, 4, 15), " 12  list 12.cs");
  EXPECT_EQ(first.text(17, 4, 40), "     15 FILES, MORE BELOW               ");
  const auto paged = run(std::string(kToImport) + "<PgDn>");
  EXPECT_EQ(paged.text(5, 4, 15), "  2  list 02.cs");
  EXPECT_EQ(paged.colour(16, 4), kBar);
  EXPECT_EQ(paged.text(16, 4, 74),
            " 13  list 13 of the members of the spring garden club who paid by the fir~");
  EXPECT_EQ(paged.text(17, 4, 40), "     15 FILES, MORE BELOW, MORE ABOVE   ");
  const auto taken = run(std::string(kToImport) + "<PgDn><Down><Down><Enter>");
  EXPECT_EQ(taken.text(3, 4, 28), "CSV FILE C:\\list 15.csv     ");
}

TEST_F(ImportItem, ImportsTheFileShowsTheSummaryAndSaysWhatWasDoneOnTheMenu) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  const auto asked = run(std::string(kToImport) + "<Enter>");
  EXPECT_EQ(asked.text(3, 4, 24), "CSV FILE C:\\MEMBERS.CSV ");
  EXPECT_EQ(asked.text(17, 4, 26), "NAME OF THE NEW LIST .....");
  EXPECT_EQ(asked.cursor_row, 17);
  EXPECT_EQ(asked.cursor_column, 32);
  const auto shown = run(import_keys());
  EXPECT_EQ(shown.text(3, 4, 26), "2 RECORDS WRITTEN TO CLUB ");
  EXPECT_EQ(shown.colour(3, 4), kValue);
  EXPECT_EQ(shown.text(4, 4, 40), "LAST NAME     FROM COLUMN 2 \"SURNAME\"   ");
  EXPECT_EQ(shown.text(10, 4, 40), "SEVENTH FIELD EMPTY (NO COLUMN)         ");
  const std::string joined = "STREET 2      FROM COLUMN 4 \"APT\", JOINED ONTO THE STREET";
  EXPECT_EQ(at(shown, 14, joined), joined);
  EXPECT_EQ(shown.text(15, 4, 40), "NOT USED: COLUMN 8 \"NOTES\" (NO FIELD HAS");
  EXPECT_EQ(disk.folder().read("CLUB"),
            " 2 \r\n"
            "\"ABBOTT\",\"12 ELM ST APT 4\",\"RUTH\",\"SPRINGFIELD\",\"MA\",\"02115\",\"\",\"\","
            "\"\",\"\"\r\n"
            "\"M\x9aLLER\",\"7 LAKE ROAD, FLAT 2\",\"ZOE\",\"MADISON\",\"WI\",\"53703\",\"\","
            "\"\",\"\",\"\"\r\n");

  std::filesystem::remove(disk.folder().path() / "CLUB");
  const auto back = run(import_keys() + " ");
  EXPECT_EQ(back.count_logged("cmd ~X:S=MAILER/"), 2);
  EXPECT_EQ(back.colour(13, 8), kBar);  // the bar stays on the item
  EXPECT_EQ(back.text(13, 8, 32), "  IMPORT A MAILING LIST FROM CSV");
  EXPECT_EQ(back.text(22, 8, 34), "IMPORTED 2 RECORDS INTO C:\\CLUB   ");
  EXPECT_EQ(back.colour(22, 8), kValue);
  // Until the next key, which does what it does on the menu.
  std::filesystem::remove(disk.folder().path() / "CLUB");
  const auto next = run(import_keys() + " <Down>");
  EXPECT_EQ(next.text(22, 8, 34), std::string(34, ' '));
  EXPECT_EQ(next.colour(14, 8), kBar);
  // A key that only takes the line away is no refused key.
  std::filesystem::remove(disk.folder().path() / "CLUB");
  const auto taken = run(import_keys() + "  ");
  EXPECT_EQ(taken.text(22, 8, 34), std::string(34, ' '));
  EXPECT_EQ(taken.count_logged("tone 37 10"), 0);
}

// Made on the menu, printed from the menu: the list comes in capitals, so a name or a city typed
// at MAILRUN's selection (where Caps Lock is on) finds its cards.
TEST_F(ImportItem, TheNewListPrintsFromTheMenuByANameAndACityTypedInCapitals) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  const std::string to_merge_addresses = "<Up><Up><Up><Up><Up><Enter>";
  const struct {
    std::string selection;  // typed with MAILRUN's Caps Lock on: a script's m arrives as M
    std::string printed;
    std::string not_printed;
  } cases[] = {
      {"2mÜller<Enter>", "ZOE M\x9aLLER   \r\n", "RUTH ABBOTT"},
      {"3springfield<Enter>", "RUTH ABBOTT   \r\n", "ZOE"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(disk.folder().path() / "CLUB");
    const auto result =
        run(import_keys() + " " + to_merge_addresses + "club<Enter>" + c.selection + "N");
    EXPECT_TRUE(result.logged("start MAILRUN"));
    EXPECT_NE(result.printer.find(c.printed), std::string::npos) << result.printer;
    EXPECT_EQ(result.printer.find(c.not_printed), std::string::npos) << result.printer;
  }
  EXPECT_TRUE(disk.folder().read("CLUB").find("\"12 ELM ST APT 4\"") != std::string::npos);
}

TEST_F(ImportItem, ChangedFieldsAreListedWithTheOriginalAndTheWrittenText) {
  disk.folder().write("M.CSV", "Last name,City\r\n\"\"\"Doc\"\" Brown\",Łódź\r\n");
  const auto result = run(import_keys("m"));
  EXPECT_EQ(result.text(17, 4, 30), "2 CHANGES TO FIT THE LIST FILE");
  const std::string first =
      "LINE 2, RECORD 1, LAST NAME \"\"Doc\" Brown\": DOUBLE QUOTES REPLACED BY ";
  EXPECT_EQ(at(result, 18, first), first);
  EXPECT_EQ(result.text(19, 4, 34), "APOSTROPHES, WRITTEN AS \"'DOC' BRO");
  // The display shows the original in its nearest code page 437 form.
  EXPECT_EQ(result.text(20, 4, 61),
            "LINE 2, RECORD 1, CITY \"Lódz\": NO CODE PAGE 437 FORM, WRITTEN");
  EXPECT_EQ(disk.folder().read("M").substr(5, 14), "\"'DOC' BROWN\",");
}

// The summary, the changes and the check's findings scroll with PgDn and PgUp; the next step is
// the last line.
TEST_F(ImportItem, ASummaryLongerThanThePageScrollsWithPgDnAndPgUp) {
  std::string header = "Last name,State,ZIP";
  std::string row = "\"\"\"Doc\"\" Brown\",IL,6160";
  for (int n = 1; n <= 12; ++n) {
    header += ",Extra" + std::to_string(n);
    row += ",";
  }
  disk.folder().write("WIDE.CSV", header + "\r\n" + row + "\r\n");
  const std::string keys = import_keys("w");
  const auto run_anew = [&](const std::string& more) {
    std::filesystem::remove(disk.folder().path() / "W");
    return run(keys + more);
  };
  const auto first = run_anew("");
  EXPECT_EQ(first.text(3, 4, 23), "1 RECORD WRITTEN TO W  ");
  EXPECT_EQ(first.text(23, 4, 55), "PGUP/PGDN  MORE   ANY OTHER KEY  MENU   ROWS 1-20 OF 34");
  const auto down = run_anew("<PgDn>");
  const std::string second = "PGUP/PGDN  MORE   ANY OTHER KEY  MENU   ROWS 15-34 OF 34";
  EXPECT_EQ(at(down, 23, second), second);
  std::string shown;
  for (int r = 3; r <= 22; ++r) shown += down.text(r, 4, 74) + "\n";
  EXPECT_NE(shown.find("THE ZIP CODE \"6160\" IS NOT 5 OR 9 DIGITS"), std::string::npos) << shown;
  EXPECT_NE(shown.find("NEXT: MEND WHAT THE CHECK FOUND IN THE CSV FILE"), std::string::npos)
      << shown;
  const auto up = run_anew("<PgDn><Up><PgUp>");
  EXPECT_EQ(up.text(3, 4, 23), "1 RECORD WRITTEN TO W  ");
  EXPECT_TRUE(disk.folder().exists("W"));
  const auto menu = run_anew("<PgDn> ");
  EXPECT_EQ(menu.count_logged("cmd ~X:S=MAILER/"), 2);
}

TEST_F(ImportItem, ABadFileIsReportedOnThePageAndNothingIsWritten) {
  disk.folder().write("BAD.CSV", "Last name,City\r\nA,B\r\nC\r\n");
  disk.folder().write("CLUB", "the list as it was");
  const auto result = run(std::string(kToImport) + "<Enter>");
  EXPECT_EQ(result.text(19, 4, 19), "C:\\BAD.CSV, LINE 3:");
  EXPECT_EQ(result.text(20, 4, 38), "THE ROW HAS 1 FIELD, THE HEADER ROW 2 ");
  EXPECT_EQ(result.colour(19, 4), kProblem);
  EXPECT_TRUE(result.logged("tone 37 50"));
  EXPECT_EQ(disk.folder().read("CLUB"), "the list as it was");
}

// Headings that name no field (or a first row of data) open the column page with nothing
// chosen: the user says which column is which.
TEST_F(ImportItem, TheColumnPageChoosesTheColumnsTheHeadingsDoNotName) {
  disk.folder().write("KLUB.CSV", "Mitglied,Hof,Abteilung\r\nMeier,Bern,B\r\n");
  const std::string to_page = std::string(kToImport) + "<Enter>klub<Enter>";
  const auto page = run(to_page);
  EXPECT_EQ(page.text(3, 4, 55), "WHERE EACH FIELD OF THE LIST COMES FROM IN KLUB.CSV    ");
  EXPECT_EQ(page.text(5, 4, 59), "FIELD          COLUMN                          FIRST RECORD");
  EXPECT_EQ(page.text(6, 4, 30), "LAST NAME      (NONE)         ");
  EXPECT_EQ(page.colour(6, 4), kBar);
  EXPECT_EQ(page.text(18, 4, 40), "NOT USED: 1 Mitglied, 2 Hof, 3 Abteilung");
  EXPECT_EQ(page.text(20, 4, 63),
            "NO COLUMN HEADING NAMES A FIELD OF THE LIST: CHOOSE THE COLUMNS");
  EXPECT_EQ(page.text(23, 4, 63),
            "UP/DOWN  FIELD   LEFT/RIGHT  COLUMN   ENTER  IMPORT   ESC  MENU");
  const auto nothing_chosen = run(to_page + "<Enter>");
  EXPECT_EQ(nothing_chosen.text(20, 4, 38), "CHOOSE A COLUMN FOR ONE FIELD AT LEAST");
  EXPECT_TRUE(nothing_chosen.logged("tone 37 10"));
  // Last name from column 1; city (three rows down) from column 2; class code from column 3,
  // reached going round to the left: none, 3.
  const std::string chosen =
      to_page + "<Right><Down><Down><Down><Right><Right><Down><Down><Down><Down><Left>";
  const auto choosing = run(chosen);
  EXPECT_EQ(choosing.text(6, 4, 52), "LAST NAME      1 Mitglied                      Meier");
  EXPECT_EQ(choosing.text(9, 4, 52), "CITY           2 Hof                           Bern ");
  EXPECT_EQ(choosing.text(13, 4, 52), "CLASS CODE     3 Abteilung                     B    ");
  EXPECT_EQ(choosing.colour(13, 4), kBar);
  EXPECT_EQ(choosing.text(18, 4, 16), "NOT USED: NONE  ");
  run(chosen + "<Enter>");
  EXPECT_EQ(disk.folder().read("KLUB"),
            " 1 \r\n\"MEIER\",\"\",\"\",\"BERN\",\"\",\"\",\"\",\"B\",\"\",\"\"\r\n");
  // Esc on the page goes back to the menu and writes nothing.
  std::filesystem::remove(disk.folder().path() / "KLUB");
  const auto gone = run(chosen + "<Esc>");
  EXPECT_EQ(gone.count_logged("cmd ~X:S=MAILER/"), 2);
  EXPECT_FALSE(disk.folder().exists("KLUB"));
}

// A name column is the full name: its row shows it, and the first and last name without a column
// of their own show what it gives them (from the first row that is not empty). Left and Right
// choose its column; a column chosen for the first name wins over it.
TEST_F(ImportItem, TheColumnPageShowsTheFullNameAndWhatItGivesTheNames) {
  disk.folder().write("SHOP.CSV", "Name,Nick,City\r\n,,\r\nDr. Ruth van Dyke,Ruthie,Boston\r\n");
  const std::string to_page = std::string(kToImport) + "<Enter>shop<Enter>";
  const auto page = run(to_page);
  EXPECT_EQ(page.text(6, 4, 59), "LAST NAME      (FROM THE FULL NAME)            van Dyke    ");
  EXPECT_EQ(page.text(8, 4, 59), "FIRST NAME     (FROM THE FULL NAME)            Dr. Ruth    ");
  EXPECT_EQ(page.text(16, 4, 47), "STREET 2       (NONE)                          ");
  EXPECT_EQ(page.text(17, 4, 64),
            "FULL NAME      1 Name                          Dr. Ruth van Dyke");
  EXPECT_EQ(page.text(18, 4, 16), "NOT USED: 2 Nick");
  // Up goes round to the full name; Left takes its column away, Right gives it back.
  const auto none = run(to_page + "<Up><Left>");
  EXPECT_EQ(none.colour(17, 4), kBar);
  EXPECT_EQ(none.text(17, 4, 30), "FULL NAME      (NONE)         ");
  EXPECT_EQ(none.text(6, 4, 30), "LAST NAME      (NONE)         ");
  EXPECT_EQ(none.text(18, 4, 24), "NOT USED: 1 Name, 2 Nick");
  // The first name (two rows down) from column 2: the last name still from the full name.
  const std::string chosen = to_page + "<Up><Left><Right><Down><Down><Down><Right><Right>";
  const auto choosing = run(chosen);
  EXPECT_EQ(choosing.text(8, 4, 59), "FIRST NAME     2 Nick                          Ruthie      ");
  EXPECT_EQ(choosing.text(6, 4, 59), "LAST NAME      (FROM THE FULL NAME)            van Dyke    ");
  EXPECT_EQ(choosing.text(18, 4, 16), "NOT USED: NONE  ");
  const auto done = run(chosen + "<Enter>");
  EXPECT_EQ(disk.folder().read("SHOP"),
            " 1 \r\n\"VAN DYKE\",\"\",\"RUTHIE\",\"BOSTON\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
  EXPECT_EQ(done.text(3, 4, 26), "1 RECORD WRITTEN TO SHOP  ");
  EXPECT_EQ(done.text(4, 4, 32), "1 EMPTY ROW LEFT OUT: LINE 2    ");
  const std::string split = "LAST NAME     FROM COLUMN 1 \"NAME\", SPLIT: ITS LAST NAME";
  EXPECT_EQ(at(done, 5, split), split);
}

// Excel's plain CSV is Windows-1252: the page asks for the encoding, Enter alone taking that one.
TEST_F(ImportItem, AFileThatIsNotUtf8IsReadInTheEncodingTheUserNames) {
  disk.folder().write("EXCEL.CSV", "Last name;City\r\nM\xFCller;K\xF6ln\r\nAbbott;Springfield\r\n");
  const std::string to_question = std::string(kToImport) + "<Enter>";
  const auto asked = run(to_question);
  EXPECT_EQ(asked.text(13, 4, 60), "LINE 2 IS NOT UTF-8 TEXT. EXCEL'S PLAIN CSV IS WINDOWS-1252;");
  EXPECT_EQ(asked.text(15, 4, 30), "ENCODING (ENTER: WINDOWS-1252)");
  EXPECT_EQ(asked.cursor_row, 15);
  EXPECT_EQ(asked.cursor_column, 36);
  const auto unknown = run(to_question + "klingon<Enter>");
  EXPECT_EQ(unknown.text(19, 4, 30), "--ENCODING KLINGON: NOT AN ENC");
  EXPECT_EQ(unknown.cursor_row, 15);
  run(to_question + "<Enter>excel<Enter><Enter>");
  EXPECT_EQ(disk.folder().read("EXCEL"),
            " 2 \r\n\"M\x9aLLER\",\"\",\"\",\"K\x99LN\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
            "\"ABBOTT\",\"\",\"\",\"SPRINGFIELD\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
  std::filesystem::remove(disk.folder().path() / "EXCEL");
  const auto summary = run(to_question + "iso-8859-1<Enter>excel<Enter><Enter>");
  bool said = false;
  for (int r = 3; r <= 22; ++r)
    if (summary.row(r).find("READ AS ISO-8859-1 TEXT, FIELDS SEPARATED BY SEMICOLON") !=
        std::string::npos)
      said = true;
  EXPECT_TRUE(said);
  EXPECT_TRUE(disk.folder().exists("EXCEL"));
}

TEST_F(ImportItem, AListNameThatBreaksTheRuleIsRefusedWithTheRule) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  const std::string to_name = std::string(kToImport) + "<Enter>";
  for (const char* name : {"É", "A*B", "A B", "A.B"}) {
    const auto result = run(to_name + name + "<Enter>");
    EXPECT_NE(result.row(19).find("IS NOT A DOS FILE NAME OF 1 TO 8 CHARACTERS WITHOUT AN"),
              std::string::npos)
        << name << ": " << result.row(19);
    EXPECT_NE(result.row(20).find("LETTERS A TO Z, DIGITS AND"), std::string::npos) << name;
    EXPECT_EQ(result.colour(19, 4), kProblem) << name;
    EXPECT_EQ(result.cursor_row, 17) << name;  // asked again
  }
  run(to_name + "a b<Enter>club<Enter><Enter>");
  EXPECT_TRUE(disk.folder().exists("CLUB"));
}

// A file longer than a list is made into lists of 500 each when the user answers Y.
TEST_F(ImportItem, AFileLongerThanAListIsSplitWhenTheUserWantsIt) {
  std::string csv = "Last name\r\n";
  for (int n = 1; n <= 501; ++n) csv += "NAME" + std::to_string(n) + "\r\n";
  disk.folder().write("BIG.CSV", csv);
  const std::string keys = import_keys("part");
  const auto asked = run(keys + "x");
  EXPECT_EQ(asked.text(19, 4, 61), "501 RECORDS, A LIST HOLDS 500: MAKE PART1, PART2, ... (Y/N) ?");
  EXPECT_TRUE(asked.logged("tone 40 20"));  // x is no answer
  const auto declined = run(keys + "n");
  EXPECT_EQ(declined.count_logged("cmd ~X:S=MAILER/"), 2);
  EXPECT_FALSE(disk.folder().exists("PART1"));
  const auto split = run(keys + "y");
  EXPECT_EQ(split.text(3, 4, 28), "500 RECORDS WRITTEN TO PART1");
  EXPECT_EQ(split.text(4, 4, 26), "1 RECORD WRITTEN TO PART2 ");
  EXPECT_TRUE(disk.folder().read("PART2").starts_with(" 1 \r\n\"NAME501\","));
  std::filesystem::remove(disk.folder().path() / "PART1");
  std::filesystem::remove(disk.folder().path() / "PART2");
  const auto menu = run(keys + "y ");
  EXPECT_EQ(menu.text(22, 8, 48), "IMPORTED 501 RECORDS INTO C:\\PART1 TO C:\\PART2  ");
}

// A split writes all its lists or none: a full disk, or a part that cannot be written, leaves
// the lists of those names as they were and no file of the import; the page names the part.
TEST_F(ImportItem, ASplitThatCannotBeWrittenWholeLeavesNothingAndNamesThePart) {
  std::string csv = "Last name\r\n";
  for (int n = 1; n <= 1001; ++n) csv += "NAME" + std::to_string(n) + "\r\n";
  disk.folder().write("BIG.CSV", csv);
  disk.folder().write("PART1", "the list as it was");
  const std::string keys = import_keys("part") + "yy";
  auto files_now = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.folder().path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = files_now();
  const auto full = run(keys, {{'C', 61}});
  EXPECT_EQ(full.text(19, 4, 19), "C:\\PART1 DISK FULL ");
  EXPECT_EQ(full.text(20, 4, 60), "NO LIST WAS WRITTEN; LISTS OF THOSE NAMES ARE AS THEY WERE. ");
  EXPECT_EQ(files_now(), before);
  EXPECT_EQ(disk.folder().read("PART1"), "the list as it was");

  // The second part's place holds a folder: the first part, written beside its place, goes.
  std::filesystem::create_directory(disk.folder().path() / "PART2");
  const auto blocked_before = files_now();
  const auto blocked = run(keys);
  const std::string part2 = "C:\\PART2 PATH / FILE ACCESS ERROR";
  EXPECT_EQ(at(blocked, 19, part2), part2);
  EXPECT_EQ(files_now(), blocked_before);
  EXPECT_EQ(disk.folder().read("PART1"), "the list as it was");
}

// A failing drive is reported in the machine's words and the list stays as it was.
TEST_F(ImportItem, DriveFailuresAreReportedAndTheListStaysAsItWas) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  disk.folder().write("CLUB", "the list as it was");
  // A write-protected disk lets the lists be read: the question whether to replace CLUB comes
  // first. A drive that is not ready fails at the listing.
  const std::tuple<int, std::string, std::string> faults[] = {
      {70, "<Enter>club<Enter><Enter>y", "C:\\CLUB DISK WRITE PROTECTED"},
      {71, "", "C:\\ DISK DRIVE NOT READY"}};
  for (const auto& [code, keys, words] : faults) {
    const auto result = run(std::string(kToImport) + keys, {{'C', code}});
    EXPECT_EQ(result.text(19, 4, static_cast<int>(words.size())), words) << code;
    EXPECT_EQ(disk.folder().read("CLUB"), "the list as it was") << code;
  }
}

// A list of the name is the user's work: the page asks before it replaces it.
TEST_F(ImportItem, AListThatIsThereIsReplacedOnlyWhenTheUserSaysSo) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  disk.folder().write("CLUB", "the list as it was");
  const std::string keys = import_keys();
  const auto asked = run(keys + "x");
  EXPECT_EQ(asked.text(19, 4, 55), "THE LIST CLUB IS THERE ALREADY: REPLACE IT (Y/N) ?     ");
  EXPECT_TRUE(asked.logged("tone 40 20"));  // x is no answer
  for (const char* no : {"n", "<Esc>"}) {
    const auto kept = run(keys + no);
    EXPECT_EQ(kept.count_logged("cmd ~X:S=MAILER/"), 2);
    EXPECT_EQ(disk.folder().read("CLUB"), "the list as it was");
  }
  const auto replaced = run(keys + "Y");
  EXPECT_EQ(replaced.text(3, 4, 26), "2 RECORDS WRITTEN TO CLUB ");
  EXPECT_TRUE(disk.folder().read("CLUB").starts_with(" 2 \r\n\"ABBOTT\""));
}

TEST_F(ImportItem, EscOrEnterAloneGoesBackToTheMenuWithoutWriting) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  for (const char* keys : {"<Esc>", "<Enter><Enter>", "<Enter><Esc>"}) {
    const auto result = run(std::string(kToImport) + keys);
    EXPECT_EQ(result.count_logged("cmd ~X:S=MAILER/"), 2) << keys;
    EXPECT_FALSE(disk.folder().exists("MEMBERS")) << keys;
  }
  const auto none = qs_test::Disk("MAILER").run(std::string(kToImport) + " ", {});
  EXPECT_EQ(none.count_logged("cmd ~X:S=MAILER/"), 2);
}

}  // namespace
