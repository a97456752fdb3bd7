// Names from one column and the empty rows spreadsheets export: a full name taken apart into the
// first and last name, the "Name" heading read by what else the file has, and rows of nothing but
// blanks left out with their lines named.
#include <gtest/gtest.h>

#include "lists/full_names.h"
#include "lists/list_import.h"
#include "tests/lists/list_disk.h"

namespace lists_test {
namespace {

using mailrun::Field;

// A lone word is the last name, and a comma turns the order round: "van Beethoven, Ludwig" gives
// "Ludwig" and "van Beethoven". A particle joins the last name when a word stands before it, so
// "Dr. van Helsing" gives "Dr." and "van Helsing", while "Van Morrison" keeps "Van" as the first
// name. A suffix after a comma is not taken for a first name: "John Smith, Jr." gives "John" and
// "Smith, Jr.".
TEST(FullNames, TheLastWordIsTheLastNameWithItsParticlesAndSuffixes) {
  const struct {
    const char* name;
    const char* first;
    const char* last;
  } cases[] = {
      {"Ruth Abbott", "Ruth", "Abbott"},
      {"  Ruth   Mary  Abbott ", "Ruth Mary", "Abbott"},
      {"Abbott, Ruth", "Ruth", "Abbott"},
      {"Abbott,Ruth Mary", "Ruth Mary", "Abbott"},
      {"van Beethoven, Ludwig", "Ludwig", "van Beethoven"},
      {"O'Neil, Jim Jr.", "Jim", "O'Neil Jr."},
      {"Dr. Jim O'Neil Jr.", "Dr. Jim", "O'Neil Jr."},
      {"Ludwig van Beethoven", "Ludwig", "van Beethoven"},
      {"Vincent VAN DER Berg", "Vincent", "VAN DER Berg"},
      {"Maria de la Cruz", "Maria", "de la Cruz"},
      {"Mary St. John", "Mary", "St. John"},
      {"Van Morrison", "Van", "Morrison"},
      {"Dr. van Helsing", "Dr.", "van Helsing"},
      {"Mrs. Ann Lee", "Mrs. Ann", "Lee"},
      {"John Smith III", "John", "Smith III"},
      {"Ann Lee PhD", "Ann", "Lee PhD"},
      {"Ann Lee Ph.D.", "Ann", "Lee Ph.D."},
      {"Ann Lee M.D.", "Ann", "Lee M.D."},
      {"Tom Hale sr", "Tom", "Hale sr"},
      {"John Smith, Jr.", "John", "Smith, Jr."},
      {"Smith, John, Jr.", "John", "Smith, Jr."},
      {"Ruth & Tom Abbott", "Ruth & Tom", "Abbott"},
      {"Rosie's", "", "Rosie's"},
      {"Parish", "", "Parish"},
      {"Abbott,", "", "Abbott"},
      {"", "", ""},
      {"   ", "", ""},
      {"Müller, Jürgen", "Jürgen", "Müller"},
  };
  for (const auto& c : cases) {
    const lists::NameParts parts = lists::split_full_name(c.name);
    // The message puts the name in quotes, so that the case of blanks alone can be told from the
    // empty one.
    EXPECT_EQ(parts.first, c.first) << '"' << c.name << '"';
    EXPECT_EQ(parts.last, c.last) << '"' << c.name << '"';
  }
}

// The one list a CSV text makes, read back by MAILRUN's reader, with the import's summary.
struct Imported {
  std::unique_ptr<mailrun::MailingList> list;
  lists::ImportResult result;
};
// The disk lives as long as the call, so the list is read into memory before the return and the
// caller owns it. A failed import is reported with EXPECT, because ASSERT needs a function that
// returns void; the read after it still runs.
Imported imported(const std::string& csv,
                  std::vector<std::pair<std::string, std::string>> maps = {}) {
  ListDisk disk;
  Imported out;
  machine::InputError error;
  EXPECT_TRUE(disk.import(csv, {"ONE", std::move(maps), false}, out.result, error))
      << error.line << ": " << error.message;
  out.list = disk.read("ONE");
  return out;
}

// Whole lines are compared, so a longer line does not pass for a shorter one: "Last name     from
// column 2 "Name"" is not found where the import added ", split: its last name".
bool has_line(const lists::ImportResult& result, const std::string& line) {
  return std::find(result.summary.begin(), result.summary.end(), line) != result.summary.end();
}

// What "Name" stands for depends on its neighbours: beside "Vorname" it is the last name, beside
// "Surname" the first name, beside both a given and a family name it is not used, and with neither
// it is split.
TEST(FullNames, ANameHeadingIsTheFullNameOnlyWhereNoNameColumnIsThere) {
  const struct {
    std::string csv;
    // Each pair is a target and the column it takes, by heading or by number: {"full name", "1"}
    // takes the first column.
    std::vector<std::pair<std::string, std::string>> maps;
    const char* first;
    const char* last;
    std::string summary_line;
  } cases[] = {
      {"Name,City\r\nRuth Abbott,Boston\r\n",
       {},
       "RUTH",
       "ABBOTT",
       "Last name     from column 1 \"Name\", split: its last name"},
      {"Vorname;Name;Ort\r\nJorg;Weiss;Koln\r\n",
       {},
       "JORG",
       "WEISS",
       "Last name     from column 2 \"Name\""},
      {"Name;Surname\r\nRuth;Abbott\r\n",
       {},
       "RUTH",
       "ABBOTT",
       "First name    from column 1 \"Name\""},
      {"Name,Given Name,Family Name\r\nRuth M Abbott,Ruth,Abbott\r\n",
       {},
       "RUTH",
       "ABBOTT",
       "not used: column 1 \"Name\""},
      {"Nom complet;Ville\r\nJean de la Fontaine;Paris\r\n",
       {},
       "JEAN",
       "DE LA FONTAINE",
       "First name    from column 1 \"Nom complet\", split: the rest of the name"},
      {"Display Name,First Name\r\nDr. Ann Lee,Annie\r\n",
       {},
       "ANNIE",
       "LEE",
       "First name    from column 2 \"First Name\""},
      // A mapped full name gives both names, but for one a map gives.
      {"Name,Given Name,Family Name\r\nRuth M Abbott,Ruth,Abbott\r\n",
       {{"full name", "Name"}},
       "RUTH M",
       "ABBOTT",
       "not used: column 2 \"Given Name\""},
      {"Contact,Nick\r\nRuth Abbott,Ruthie\r\n",
       {{"full name", "Contact"}, {"first", "Nick"}},
       "RUTHIE",
       "ABBOTT",
       "First name    from column 2 \"Nick\""},
      {"Wer,Stadt\r\nSt. Mary's Parish,Salem\r\n",
       {{"full name", "1"}},
       "ST. MARY'S",
       "PARISH",
       "First name    from column 1 \"Wer\", split: the rest of the name"},
  };
  for (const auto& c : cases) {
    const Imported got = imported(c.csv, c.maps);
    EXPECT_EQ(got.list->field(Field::kFirstName, 1), c.first) << c.csv;
    EXPECT_EQ(got.list->field(Field::kLastName, 1), c.last) << c.csv;
    EXPECT_TRUE(has_line(got.result, c.summary_line))
        << c.csv << ::testing::PrintToString(got.result.summary);
  }
  // "Last, First" quoted in a comma-separated file.
  const Imported quoted = imported("Full Name,City\r\n\"Abbott, Ruth\",Boston\r\n");
  // The quotes keep the comma inside one field, so "Boston" stays under City and the split sees
  // "Abbott, Ruth" whole.
  EXPECT_EQ(quoted.list->field(Field::kFirstName, 1), "RUTH");
  EXPECT_EQ(quoted.list->field(Field::kLastName, 1), "ABBOTT");
  // A full name column alone is a header row that names a field; a --map to no field is refused
  // with the fields a map takes, the full name among them.
  lists::ImportResult result;
  machine::InputError error;
  EXPECT_TRUE(lists::plan_import("Name\r\nRosie's\r\n", {"ONE", {}, false}, result, error));
  EXPECT_FALSE(
      lists::plan_import("Who\r\nRosie's\r\n", {"ONE", {{"phone", "Who"}}, false}, result, error));
  EXPECT_NE(error.message.find(", street 2 for a second address line, or full name for the first "
                               "and last name in one column)"),
            std::string::npos)
      << error.message;
}

TEST(EmptyRows, AreLeftOutNamedByTheirLinesAndTheRecordsCountedWithout) {
  std::string csv = "Last name,City,ZIP,State\r\n,,,\r\nAbbott,Boston,2115,MA\r\n";
  csv += " , ,\t,\r\n\"\",\"\",\"\",\"\"\r\nLee,Salem, 97301 ,OR\r\n";
  const Imported got = imported(csv);
  ASSERT_EQ(got.list->record_count, 2);
  EXPECT_EQ(got.list->field(Field::kLastName, 2), "LEE");
  EXPECT_EQ(got.result.summary[0], "2 records written to ONE");
  EXPECT_EQ(got.result.summary[1], "3 empty rows left out: lines 2, 4 and 5");
  // The notes number the records written.
  const auto notes = lists::note_lines(got.result);
  ASSERT_EQ(notes.size(), 2u);
  // The first 25 characters end inside the field's name, so the line, the record and the field are
  // checked and the wording of the note is left to other tests.
  EXPECT_EQ(notes[0].substr(0, 25), "line 3, record 1, ZIP cod");
  EXPECT_EQ(notes[1].substr(0, 25), "line 6, record 2, ZIP cod");

  const Imported one = imported("Last name,City\r\nAbbott,Boston\r\n,\r\n");
  EXPECT_EQ(one.result.summary[1], "1 empty row left out: line 3");
  std::string many = "Last name,City\r\n";
  for (int n = 0; n < 13; ++n) many += ",\r\n";
  const Imported only_empty = imported(many);
  EXPECT_EQ(only_empty.list->record_count, 0);
  EXPECT_EQ(only_empty.result.summary[0], "0 records written to ONE");
  EXPECT_EQ(only_empty.result.summary[1],
            "13 empty rows left out: lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 3 more");
  const Imported header_alone = imported("Last name,City\r\n");
  // Rows of blanks leave no trace in the list: its bytes are those of a header with no rows, and
  // there is still one list to write.
  EXPECT_EQ(header_alone.result.lists[0].bytes, only_empty.result.lists[0].bytes);
}

}  // namespace
}  // namespace lists_test
