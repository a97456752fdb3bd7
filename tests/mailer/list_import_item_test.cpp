// MAILER's import item: a CSV file of the data path made into a list, with the summary shown,
// and bad files refused on the page with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "tests/support/harness.h"

namespace {

constexpr const char* kToImport = "<Down><Down><Down><Down><Down><Down><Down><Down><Enter>";
constexpr machine::Colour kText{15, 1};
constexpr machine::Colour kValue{14, 1};
constexpr machine::Colour kProblem{15, 4};

const std::string kCsv =
    "First Name,Surname,Street,City,State,ZIP,Notes\r\n"
    "Ruth,Abbott,12 Elm St,Springfield,IL,02701,\r\n"
    "Zoë,Müller,\"7 Lake Road, Flat 2\",Madison,WI,53703,likes tulips\r\n";

class ImportItem : public ::testing::Test {
 protected:
  qs_test::Disk disk{"MAILER"};
  qs_test::RunResult run(const std::string& keys) { return disk.run(keys, {}); }
};

TEST_F(ImportItem, ListsTheCsvFilesAndAsksForTheFileAndTheListName) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  disk.folder().write("SHOP.CSV", kCsv);
  disk.folder().write("NOTES.TXT", "not a CSV file");
  const auto result = run(kToImport);
  EXPECT_TRUE(result.logged("cmd ~X:S=IMPORT/"));
  EXPECT_EQ(result.text(3, 4, 16), "CSV FILES IN C:\\");
  EXPECT_EQ(result.text(5, 4, 28), "MEMBERS.CSV   SHOP.CSV      ");
  EXPECT_EQ(result.colour(5, 4), kValue);
  EXPECT_EQ(result.text(15, 4, 26), "CSV FILE TO IMPORT .......");
  EXPECT_EQ(result.colour(15, 4), kText);
  EXPECT_EQ(result.cursor_row, 15);
  EXPECT_EQ(result.cursor_column, 32);
}

TEST_F(ImportItem, ImportsTheFileShowsTheSummaryAndGoesBackToTheMenu) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  // The extension .CSV is added to a name typed without one.
  const auto asked = run(std::string(kToImport) + "members<Enter>");
  EXPECT_EQ(asked.text(17, 4, 26), "NAME OF THE NEW LIST .....");
  EXPECT_EQ(asked.cursor_row, 17);
  EXPECT_EQ(asked.cursor_column, 32);
  const auto shown = run(std::string(kToImport) + "members<Enter>club<Enter>");
  EXPECT_EQ(shown.text(3, 4, 26), "2 RECORDS WRITTEN TO CLUB ");
  EXPECT_EQ(shown.colour(3, 4), kValue);
  EXPECT_EQ(shown.text(4, 4, 40), "LAST NAME     FROM COLUMN 2 \"SURNAME\"   ");
  EXPECT_EQ(shown.text(10, 4, 40), "SEVENTH FIELD EMPTY (NO COLUMN)         ");
  EXPECT_EQ(shown.text(14, 4, 40), "NOT USED: COLUMN 7 \"NOTES\"              ");
  EXPECT_EQ(shown.text(23, 4, 26), "PRESS ANY KEY FOR THE MENU");
  EXPECT_EQ(disk.folder().read("CLUB"),
            " 2 \r\n"
            "\"Abbott\",\"12 Elm St\",\"Ruth\",\"Springfield\",\"IL\",\"02701\",\"\",\"\",\"\","
            "\"\"\r\n"
            "\"M\x81ller\",\"7 Lake Road, Flat 2\",\"Zo\x89\",\"Madison\",\"WI\",\"53703\",\"\","
            "\"\",\"\",\"\"\r\n");

  std::filesystem::remove(disk.folder().path() / "CLUB");
  const auto back = run(std::string(kToImport) + "members<Enter>club<Enter> ");
  EXPECT_EQ(back.count_logged("cmd ~X:S=MAILER/"), 2);
  EXPECT_EQ(back.colour(14, 8), (machine::Colour{0, 15}));  // the bar stays on the item
  EXPECT_EQ(back.text(14, 8, 32), "  IMPORT A MAILING LIST FROM CSV");
}

// Made on the menu, printed from the menu: the addresses-only job loads the new list.
TEST_F(ImportItem, TheNewListPrintsFromTheMenu) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  const std::string to_merge_addresses = "<Up><Up><Up><Up><Up><Enter>";
  const auto result = run(std::string(kToImport) + "members<Enter>club<Enter> " +
                          to_merge_addresses + "CLUB<Enter>1N");
  EXPECT_TRUE(result.logged("start MAILRUN"));
  EXPECT_NE(result.printer.find("Ruth Abbott   \r\n"), std::string::npos) << result.printer;
  EXPECT_NE(result.printer.find("7 Lake Road, Flat 2\r\n"), std::string::npos);
  EXPECT_NE(result.printer.find("Zo\x89 M\x81ller   \r\n"), std::string::npos);
}

TEST_F(ImportItem, ChangedFieldsAreListedAfterTheSummary) {
  disk.folder().write("M.CSV", "Last name\r\n\"\"\"Doc\"\" Brown\"\r\n");
  const auto result = run(std::string(kToImport) + "m.csv<Enter>m<Enter>");
  EXPECT_EQ(result.text(14, 4, 30), "1 CHANGES TO FIT THE LIST FILE");
  EXPECT_EQ(result.text(15, 4, 34), "LINE 2, RECORD 1, LAST NAME \"\"DOC\"");
  EXPECT_EQ(disk.folder().read("M").substr(5, 14), "\"'Doc' Brown\",");
}

// Long lines go on in the next row; what the page has no room for is counted in its last row.
TEST_F(ImportItem, ASummaryLongerThanThePageEndsWithTheRowsLeftOut) {
  std::string header = "Last name";
  std::string row = "\"\"\"Doc\"\" Brown\"";
  for (int n = 1; n <= 12; ++n) {
    header += ",Extra" + std::to_string(n);
    row += ",";
  }
  disk.folder().write("WIDE.CSV", header + "\r\n" + row + "\r\n");
  const auto result = run(std::string(kToImport) + "wide<Enter>w<Enter>");
  // 10 field rows, 12 unused columns, the changes line and a note of two rows: 25 rows for 19.
  EXPECT_EQ(result.text(21, 4, 31), "NOT USED: COLUMN 9 \"EXTRA8\"    ");
  EXPECT_EQ(result.text(22, 4, 24), "... AND 7 ROWS MORE     ");
  EXPECT_TRUE(disk.folder().exists("W"));
}

TEST_F(ImportItem, ABadFileIsReportedOnThePageAndNothingIsWritten) {
  const struct {
    std::string csv;
    std::vector<std::string> rows;  // rows 19 on
  } cases[] = {
      {"Last name,City\r\nA,B\r\nC\r\n",
       {"C:\\BAD.CSV, LINE 3:", "THE ROW HAS 1 FIELDS, THE HEADER ROW 2"}},
      {"Smith,Springfield\r\n",
       {"C:\\BAD.CSV, LINE 1:",
        "NO HEADER ROW: NO COLUMN HEADING NAMES A FIELD OF THE LIST (LAST NAME,"}},
  };
  for (const auto& c : cases) {
    disk.folder().write("BAD.CSV", c.csv);
    disk.folder().write("CLUB", "the list as it was");
    const auto result = run(std::string(kToImport) + "bad.csv<Enter>club<Enter>");
    for (std::size_t n = 0; n < c.rows.size(); ++n) {
      const int row = 19 + static_cast<int>(n);
      EXPECT_EQ(result.text(row, 4, static_cast<int>(c.rows[n].size())), c.rows[n]);
      EXPECT_EQ(result.colour(row, 4), kProblem);
    }
    EXPECT_TRUE(result.logged("tone 37 50"));
    EXPECT_EQ(disk.folder().read("CLUB"), "the list as it was");
  }
  const auto missing = run(std::string(kToImport) + "none<Enter>club<Enter>");
  EXPECT_EQ(missing.text(19, 4, 34), "C:\\NONE.CSV FILE NOT FOUND ON DISK");
}

// A file longer than a list is made into lists of 500 each when the user answers Y.
TEST_F(ImportItem, AFileLongerThanAListIsSplitWhenTheUserWantsIt) {
  std::string csv = "Last name\r\n";
  for (int n = 1; n <= 501; ++n) csv += "NAME" + std::to_string(n) + "\r\n";
  disk.folder().write("BIG.CSV", csv);
  const std::string keys = std::string(kToImport) + "big<Enter>part<Enter>";
  const auto asked = run(keys + "x");
  EXPECT_EQ(asked.text(19, 4, 61), "501 RECORDS, A LIST HOLDS 500: MAKE PART1, PART2, ... (Y/N) ?");
  EXPECT_TRUE(asked.logged("tone 40 20"));  // x is no answer
  const auto declined = run(keys + "n");
  EXPECT_EQ(declined.count_logged("cmd ~X:S=MAILER/"), 2);
  EXPECT_FALSE(disk.folder().exists("PART1"));
  const auto split = run(keys + "y");
  EXPECT_EQ(split.text(3, 4, 28), "500 RECORDS WRITTEN TO PART1");
  EXPECT_EQ(split.text(4, 4, 26), "1 RECORDS WRITTEN TO PART2");
  EXPECT_TRUE(disk.folder().read("PART2").starts_with(" 1 \r\n\"NAME501\","));
}

// A failing drive is reported in the machine's words and the list stays as it was.
TEST_F(ImportItem, DriveFailuresAreReportedAndTheListStaysAsItWas) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  disk.folder().write("CLUB", "the list as it was");
  // A write-protected disk lets the lists be read: the question whether to replace CLUB comes
  // first. A drive that is not ready fails at the listing.
  const std::tuple<int, std::string, std::string> faults[] = {
      {70, "members<Enter>club<Enter>y", "C:\\CLUB DISK WRITE PROTECTED"},
      {71, "", "C:\\ DISK DRIVE NOT READY"}};
  for (const auto& [code, keys, words] : faults) {
    const auto result = disk.run(std::string(kToImport) + keys, {}, {{'C', code}});
    EXPECT_EQ(result.text(19, 4, static_cast<int>(words.size())), words) << code;
    EXPECT_EQ(disk.folder().read("CLUB"), "the list as it was") << code;
  }
}

// A list of the name is the user's work: the page asks before it replaces it.
TEST_F(ImportItem, AListThatIsThereIsReplacedOnlyWhenTheUserSaysSo) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  disk.folder().write("CLUB", "the list as it was");
  const std::string keys = std::string(kToImport) + "members<Enter>club<Enter>";
  const auto asked = run(keys + "x");
  EXPECT_EQ(asked.text(19, 4, 55), "THE LIST CLUB IS THERE ALREADY: REPLACE IT (Y/N) ?     ");
  EXPECT_TRUE(asked.logged("tone 40 20"));  // x is no answer
  const auto kept = run(keys + "n");
  EXPECT_EQ(kept.count_logged("cmd ~X:S=MAILER/"), 2);
  EXPECT_EQ(disk.folder().read("CLUB"), "the list as it was");
  const auto replaced = run(keys + "Y");
  EXPECT_EQ(replaced.text(3, 4, 26), "2 RECORDS WRITTEN TO CLUB ");
  EXPECT_TRUE(disk.folder().read("CLUB").starts_with(" 2 \r\n\"Abbott\""));
}

TEST_F(ImportItem, EnterAloneGoesBackToTheMenuWithoutWriting) {
  disk.folder().write("MEMBERS.CSV", kCsv);
  for (const char* keys : {"<Enter>", "members<Enter><Enter>"}) {
    const auto result = run(std::string(kToImport) + keys);
    EXPECT_EQ(result.count_logged("cmd ~X:S=MAILER/"), 2) << keys;
    EXPECT_FALSE(disk.folder().exists("MEMBERS")) << keys;
  }
}

}  // namespace
