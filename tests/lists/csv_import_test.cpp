// Making lists from CSV: the CSV rules and their bad inputs, the column headings, what the list
// format can carry, round trips through MAILRUN's reader and back, and lists above 500 records.
#include <gtest/gtest.h>

#include <algorithm>

#include "lists/csv_table.h"
#include "lists/list_export.h"
#include "lists/list_fields.h"
#include "lists/list_file.h"
#include "machine/text_reader.h"
#include "tests/lists/list_disk.h"

namespace lists_test {
namespace {

using mailrun::Field;

// The ten headings stand in the order of the Field values, which record_with uses as indexes, so a
// heading moved here would put its values under another field. The closing line break lets rows be
// appended directly.
const std::string kHeader =
    "Last name,Street,First name,City,State code,ZIP code,Seventh field,Class code,Ninth field,"
    "Tenth field\r\n";

// A CSV field as RFC 4180 writes it: quoted, its double quotes doubled.
std::string csv_field(const std::string& text) {
  // Quoting every field, needed or not, lets commas, line breaks and outer blanks through
  // unchanged: O"Hara becomes "O""Hara".
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The comma goes before every field but the first, and the row ends in CR LF, so rows can be
// joined to kHeader as they are.
std::string csv_row(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t n = 0; n < fields.size(); ++n) row += (n > 0 ? "," : "") + csv_field(fields[n]);
  return row + "\r\n";
}

// A record of ten fields: the last name given, the others plain.
std::vector<std::string> record_with(Field field, const std::string& text) {
  // Plain values in kHeader's column order. The class code "A" is what the round trip test looks
  // for in each record, to see that an awkward field has not shifted its neighbours.
  std::vector<std::string> fields = {"SMITH", "1 ELM ST", "JOHN", "SPRINGFIELD", "IL", "62701", "",
                                     "A",     "",         ""};
  // The field's numeric value is its column, so any of the ten can be replaced, not just the last
  // name.
  fields[static_cast<std::size_t>(field)] = text;
  return fields;
}

// ---- the CSV file ----

TEST(CsvTable, QuotedFieldsDoubledQuotesAndLineBreaksKeepTheirRowsAndLines) {
  lists::CsvTable table;
  machine::InputError error;
  // The byte order mark is a literal of its own because a hex escape takes in all hex digits that
  // follow it: joined to "a,b", the \xBF would swallow the "a".
  ASSERT_TRUE(
      lists::read_csv("\xEF\xBB\xBF"
                      "a,b\r\n"
                      "\"1,2\",\"say \"\"hi\"\"\"\r\n"
                      "\r\n"
                      "\"two\nlines\",x\n"
                      "last, blanks \r\n",
                      table, error))
      << error.message;
  // The byte order mark must not stick to the first heading, or "a" would not compare equal.
  EXPECT_EQ(table.header.fields, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].fields, (std::vector<std::string>{"1,2", "say \"hi\""}));
  EXPECT_EQ(table.rows[0].line, 2);
  EXPECT_EQ(table.rows[1].fields, (std::vector<std::string>{"two\nlines", "x"}));
  EXPECT_EQ(table.rows[1].line, 4);  // the blank line 3 is passed over
  // Blanks around an unquoted field are kept at this stage; trimming belongs to carry_field, which
  // reports it as a change.
  EXPECT_EQ(table.rows[2].fields, (std::vector<std::string>{"last", " blanks "}));
  EXPECT_EQ(table.rows[2].line, 6);
}

TEST(CsvTable, BadInputIsRefusedWithItsLine) {
  struct Case {
    const char* what;
    std::string csv;
    int line;
    std::string message_part;
  };
  const Case cases[] = {
      {"not UTF-8", "a,b\r\n1,2\r\n3,caf\xE9\r\n", 3, "not UTF-8"},
      {"ragged row", "a,b\r\n1,2\r\n3\r\n4,5\r\n", 3, "the row has 1 field, the header row 2"},
      {"ragged row after a line break in quotes", "a,b\r\n\"1\n2\",3,4\r\n", 2, "has 3 fields"},
      {"unterminated quote", "a,b\r\n1,2\r\n3,\"4\r\n5,6\r\n", 3, "no closing double quote"},
      {"stray quote", "a,b\r\n1,x\"y\r\n", 2, "stray double quote"},
      {"text after a closing quote", "a,b\r\n1,\"x\"y\r\n", 2, "stray double quote"},
      {"empty file", "", 1, "no header row"},
      {"blank lines only", "\r\n\r\n", 1, "no header row"},
  };
  for (const Case& c : cases) {
    lists::CsvTable table;
    machine::InputError error;
    EXPECT_FALSE(lists::read_csv(c.csv, table, error)) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what;
    EXPECT_NE(error.message.find(c.message_part), std::string::npos)
        << c.what << ": " << error.message;
  }
}

// ---- column headings ----

TEST(ListFields, HeadingsNameTheirFieldsCaseBlind) {
  // Besides case, these spellings show that hyphens, underscores and surrounding blanks make no
  // difference, and that accented headings and those in other languages are known too. "Straße"
  // and "STRASSE" must both give the street.
  const std::pair<const char*, Field> named[] = {
      {"Last Name", Field::kLastName},
      {"SURNAME", Field::kLastName},
      {"family_name", Field::kLastName},
      {"last-name", Field::kLastName},
      {"First name", Field::kFirstName},
      {"Given Name", Field::kFirstName},
      {"Street", Field::kStreet},
      {"Address", Field::kStreet},
      {"Address 1", Field::kStreet},
      {"city", Field::kCity},
      {"Town", Field::kCity},
      {"State", Field::kStateCode},
      {"Province", Field::kStateCode},
      {"ZIP", Field::kZipCode},
      {"Zip Code", Field::kZipCode},
      {"Postcode", Field::kZipCode},
      {"Postal code", Field::kZipCode},
      {"ZIP/Postal Code", Field::kZipCode},
      {"  class  ", Field::kClassCode},
      {"Class code", Field::kClassCode},
      {"Seventh field", Field::kSeventh},
      {"Ninth field", Field::kNinth},
      {"Tenth field", Field::kTenth},
      {"Nachname", Field::kLastName},
      {"Vorname", Field::kFirstName},
      {"Straße", Field::kStreet},
      {"STRASSE", Field::kStreet},
      {"PLZ", Field::kZipCode},
      {"Ort", Field::kCity},
      {"Prénom", Field::kFirstName},
      {"Code postal", Field::kZipCode},
      {"Apellidos", Field::kLastName},
      {"Código postal", Field::kZipCode},
      {"Città", Field::kCity},
      {"Woonplaats", Field::kCity},
      {"Mitgliedsart", Field::kClassCode},
  };
  // The assertion comes before the dereference because an unknown heading gives an empty optional;
  // it ends the test at the first such heading.
  for (const auto& [heading, field] : named) {
    const auto found = lists::field_named(heading);
    ASSERT_TRUE(found.has_value()) << heading;
    EXPECT_EQ(*found, field) << heading;
  }
  // A heading has to match as a whole: "Address 1" is the street but "Address 2" is nothing, and
  // "Lastname2" is not taken for a last name. A bare "Name" is left for the user to map.
  for (const char* other : {"Email", "Name", "Address 2", "Phone", "", "Lastname2", "Zip+4"})
    EXPECT_FALSE(lists::field_named(other).has_value()) << other;
  // Every field's own heading, as the export writes it, names that field.
  for (int n = 0; n < mailrun::kFields; ++n)
    EXPECT_EQ(lists::field_named(lists::field_heading(static_cast<Field>(n))),
              static_cast<Field>(n));
}

// ---- what the list format carries ----

TEST(CarryField, TheReaderGivesBackEveryWrittenItem) {
  struct Case {
    std::string text;
    std::string value;
    std::vector<lists::Change> changes;
  };
  using lists::Change;
  // A double quote is a problem only where it opens the item or where a comma forces the item into
  // quotes; there it becomes an apostrophe, elsewhere it stays. Each line break becomes one blank,
  // CR LF counting as one break, so the final break in "A\rB\nC \n" turns into a trailing blank
  // that is then trimmed, giving two changes. The changes are compared in order. The literal with
  // \x1A is split because "C" is a hex digit.
  const Case cases[] = {
      {"SMITH", "SMITH", {}},
      {"", "", {}},
      {"12 ELM ST, APT 3", "12 ELM ST, APT 3", {}},
      {"TWO\r\nLINES", "TWO LINES", {Change::kLineBreaksJoined}},
      {"A\rB\nC \n", "A B C", {Change::kLineBreaksJoined, Change::kBlanksTrimmed}},
      {"O\"HARA", "O\"HARA", {}},  // a quote inside, no comma: the item stays unquoted
      {"\"DOC\" BROWN", "'DOC' BROWN", {Change::kQuotesReplaced}},
      {"SAY \"HI\", BOB", "SAY 'HI', BOB", {Change::kQuotesReplaced}},
      {"A \"B\"\r\nC", "A \"B\" C", {Change::kLineBreaksJoined}},
      {"\"A\"\nC", "'A' C", {Change::kLineBreaksJoined, Change::kQuotesReplaced}},
      {"  SMITH ", "SMITH", {Change::kBlanksTrimmed}},
      {"   ", "", {Change::kBlanksTrimmed}},
      {"AB\x1A"
       "C",
       "ABC",
       {Change::kEndOfFileDropped}},
  };
  for (const Case& c : cases) {
    // The result holds two forms: written is the item as it stands in the list file, value is what
    // a reader gets from it.
    const lists::CarriedField field = lists::carry_field(c.text);
    EXPECT_EQ(field.value, c.value) << c.text;
    EXPECT_EQ(field.changes, c.changes) << c.text;
    // Read as the ninth item of a record line, followed by another item.
    machine::TextReader reader(field.written + ",NEXT\r\n");
    // The second item proves that the first ends where it should: a stray opening quote in the
    // written form would swallow ",NEXT" as well.
    EXPECT_EQ(reader.item(), c.value) << field.written;
    EXPECT_EQ(reader.item(), "NEXT") << field.written;
  }
}

// ---- round trips ----

// CSV to list to CSV and back: MAILRUN reads each awkward field as the nearest form the format
// carries, in code page 437, and the export imported again gives the same list file.
TEST(ListRoundTrip, AwkwardRecordsComeBackFieldForFieldAndByteForByte) {
  struct Case {
    const char* what;
    Field field;
    std::string csv_text;  // UTF-8
    std::string read;      // what MAILRUN's reader gives back, code page 437
  };
  // In code page 437 ü is 81, ë is 89 and ó is A2, all hex. Ł and ź are not in it and fall back to
  // L and z, while the ó between them is kept. The literal is split after \xA2 because "d" is a
  // hex digit.
  const Case cases[] = {
      {"comma", Field::kStreet, "12 Elm Street, Apt 3", "12 Elm Street, Apt 3"},
      {"quote inside", Field::kLastName, "O\"Hara", "O\"Hara"},
      {"quote at start", Field::kFirstName, "\"Doc\" Emmett", "'Doc' Emmett"},
      {"quotes and comma", Field::kStreet, "\"The Mill\", Lane 4", "'The Mill', Lane 4"},
      {"leading zeros", Field::kZipCode, "02134", "02134"},
      {"ZIP+4", Field::kZipCode, "02134-0001", "02134-0001"},
      {"accents", Field::kLastName, "Müller-Zoë", "M\x81ller-Zo\x89"},
      {"no glyph", Field::kCity, "Łódź",
       "L\xA2"
       "dz"},
      {"empty", Field::kFirstName, "", ""},
      {"line break", Field::kStreet, "7 Lake\r\nRoad", "7 Lake Road"},
      {"line feed", Field::kStreet, "7 Lake\nRoad", "7 Lake Road"},
      {"blanks", Field::kLastName, "  Smith ", "Smith"},
      {"tenth field", Field::kTenth, "x,y", "x,y"},
  };
  std::string csv = kHeader;
  // One record per case in the order of the table, so case n is record n + 1 of the list.
  for (const Case& c : cases) csv += csv_row(record_with(c.field, c.csv_text));

  ListDisk disk;
  // The case is kept as in the file, so the expected texts can be in mixed case; the default would
  // write capitals.
  const lists::ImportResult first = disk.import(csv, "MEMBERS", lists::Case::kAsInTheFile);
  ASSERT_EQ(first.lists.size(), 1u);
  auto list = disk.read("MEMBERS");
  ASSERT_EQ(list->record_count, std::size(cases));
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const int record = static_cast<int>(n) + 1;
    EXPECT_EQ(list->field(cases[n].field, record), cases[n].read) << cases[n].what;
    // The class code comes after most of the awkward fields, so a comma or quote that split an
    // item in two would show up here as a wrong value.
    EXPECT_EQ(list->field(Field::kClassCode, record), "A") << cases[n].what;
  }

  const std::string exported = lists::export_csv(*list);
  EXPECT_TRUE(exported.starts_with("\"Last name\",\"Street\",\"First name\",\"City\","));
  EXPECT_NE(exported.find("\"M\xC3\xBCller-Zo\xC3\xAB\""), std::string::npos);  // UTF-8 again
  disk.import(exported, "AGAIN", lists::Case::kAsInTheFile);
  // The first import has already brought every field to a form the format carries, so the second
  // has nothing left to change and must give identical bytes.
  EXPECT_EQ(disk.folder.read("AGAIN"), disk.folder.read("MEMBERS"));
  // The file opens with the record count between blanks; 13 is the number of cases above and has
  // to follow when one is added.
  EXPECT_TRUE(
      disk.folder.read("MEMBERS").starts_with(" 13 \r\n\"SMITH\",\"12 Elm Street, Apt 3\""));
}

// Every change is reported with the CSV line, the record, the field, the original text and what
// was written; the summary says where every field came from and how the file was read.
TEST(ListImport, ReportsEachChangedFieldAndWhereEveryFieldCameFrom) {
  // In CSV, """Doc"" Brown" stands for "Doc" Brown with its quotes. The city ends in a blank so
  // that one field has two changes to report.
  const std::string csv =
      "Surname,Email,First Name,Town,Postcode,Spitzname,Member Class\r\n"
      "Abbott,r@example.org,Ruth,Springfield,62701,,a\r\n"
      "\"\"\"Doc\"\" Brown\",d@example.org,Emmett,Łódź ,01234,,b\r\n";
  ListDisk disk;
  const lists::ImportResult result = disk.import(csv, "club");
  const std::vector<std::string> notes = {
      "line 3, record 2, Last name \"\"Doc\" Brown\": double quotes replaced by apostrophes, "
      "written as \"'DOC' BROWN\"",
      "line 3, record 2, City \"Łódź \": no code page 437 form; leading or trailing blanks "
      "trimmed, written as \"LODZ\"",
  };
  EXPECT_EQ(lists::note_lines(result), notes);
  // The order is fixed: the count, the ten fields in list order with their names padded to one
  // width, the unused columns, then how the file was read and the case.
  const std::vector<std::string> summary = {
      "2 records written to CLUB",
      "Last name     from column 1 \"Surname\"",
      "Street        empty (no column)",
      "First name    from column 3 \"First Name\"",
      "City          from column 4 \"Town\"",
      "State code    empty (no column)",
      "ZIP code      from column 5 \"Postcode\"",
      "Seventh field empty (no column)",
      "Class code    from column 7 \"Member Class\"",
      "Ninth field   empty (no column)",
      "Tenth field   empty (no column)",
      "not used: column 2 \"Email\" (no field has this heading; --map \"FIELD=Email\" would "
      "take it)",
      "not used: column 6 \"Spitzname\" (no field has this heading; --map \"FIELD=Spitzname\" "
      "would "
      "take it)",
      "read as UTF-8 text, fields separated by comma (found in the header row)",
      "names, streets, cities, state and class codes written in capitals, as cards print them "
      "and MAILRUN's selection compares them (--keep-case keeps them as the file has them)",
  };
  EXPECT_EQ(result.summary, summary);
  // Fields without a column are still written as empty quoted items, so each record has all ten,
  // and the ZIP code keeps its leading zero. The list name is turned to capitals as well.
  EXPECT_EQ(disk.folder.read("CLUB"),
            " 2 \r\n"
            "\"ABBOTT\",\"\",\"RUTH\",\"SPRINGFIELD\",\"\",\"62701\",\"\",\"A\",\"\",\"\"\r\n"
            "\"'DOC' BROWN\",\"\",\"EMMETT\",\"LODZ\",\"\",\"01234\",\"\",\"B\",\"\",\"\"\r\n");
}

TEST(ListImport, MapNamesColumnsByHeadingOrNumberAndOverridesTheHeadings) {
  const std::string csv = "Name,Vorname,Ort,Surname\r\nMeier,Anna,Bern,Ignored\r\n";
  ListDisk disk;
  lists::ImportResult result;
  machine::InputError error;
  // Each pair is a field and a column. Both are matched case-blind, and a column can also be given
  // by its number from 1, so "2" is Vorname. The last name has to be mapped because "Name" is not
  // a known heading; the mapping then wins over the Surname column.
  ASSERT_TRUE(disk.import(
      csv, {"M", {{"last name", "NAME"}, {"First", "2"}, {"town", "ort"}}, false}, result, error))
      << error.message;
  auto list = disk.read("M");
  EXPECT_EQ(list->field(Field::kLastName, 1), "MEIER");
  EXPECT_EQ(list->field(Field::kFirstName, 1), "ANNA");
  EXPECT_EQ(list->field(Field::kCity, 1), "BERN");
  // A heading that names a field already taken is left out without a hint.
  EXPECT_NE(
      std::find(result.summary.begin(), result.summary.end(), "not used: column 4 \"Surname\""),
      result.summary.end());

  struct Bad {
    std::pair<std::string, std::string> map;
    std::string message_part;
  };
  // The file has four columns counted from 1, so 5 and 0 lie just outside on either side.
  const Bad bad[] = {
      {{"phone", "Name"}, "--map phone=Name: phone is not a field of the list"},
      {{"city", "Kanton"}, "--map city=Kanton: the file has no column Kanton"},
      {{"city", "5"}, "the file has no column 5"},
      {{"city", "0"}, "the file has no column 0"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(disk.import(csv, {"M2", {b.map}, false}, result, error)) << b.message_part;
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.message.find(b.message_part), std::string::npos) << error.message;
  }
  EXPECT_FALSE(disk.folder.exists("M2"));
}

TEST(ListImport, RefusesAHeaderWithoutFieldsAndNamesDosWouldRefuse) {
  ListDisk disk;
  lists::ImportResult result;
  machine::InputError error;
  EXPECT_FALSE(disk.import("Smith,12 Elm St,John\r\nJones,3 Oak St,Mary\r\n", {"M", {}, false},
                           result, error));
  EXPECT_EQ(error.line, 1);
  EXPECT_NE(error.message.find("no header row"), std::string::npos);
  // In turn: empty, 11 characters long, with an extension, with a wildcard and with a drive colon.
  // A list name has to be a bare name of 1 to 8 characters.
  for (const char* name : {"", "TOOLONGNAME", "MEMBERS.LST", "A*B", "A:B"}) {
    EXPECT_FALSE(disk.import(kHeader, {name, {}, false}, result, error)) << name;
    EXPECT_NE(error.message.find("is not a DOS file name"), std::string::npos) << name;
  }
}

// ---- more than 500 records ----

std::string csv_of(int records) {
  // Each last name carries its record number, so a test can tell which record ended up where.
  std::string csv = kHeader;
  for (int n = 1; n <= records; ++n)
    csv += csv_row(record_with(Field::kLastName, "NAME" + std::to_string(n)));
  return csv;
}

TEST(ListImport, FiveHundredRecordsFitAndOneMoreIsRefusedWithHowToSplit) {
  ListDisk disk;
  // The earlier content shows at the end of the test that neither the plan nor the refused import
  // touched the file.
  disk.folder.write("BIG", "an existing list");
  lists::ImportResult result;
  machine::InputError error;
  // The limit itself is accepted; planning works out the lists without writing them.
  EXPECT_TRUE(lists::plan_import(csv_of(500), {"BIG", {}, false}, result, error));
  EXPECT_FALSE(disk.import(csv_of(501), {"BIG", {}, false}, result, error));
  EXPECT_EQ(error.message,
            "the file has 501 records and a list holds 500 at most: add --split to write BIG1, "
            "BIG2, ... of 500 records each, or split the CSV file into files of 500 rows");
  EXPECT_EQ(disk.folder.read("BIG"), "an existing list");
}

TEST(ListImport, SplitWritesListsOfFiveHundredEach) {
  ListDisk disk;
  lists::ImportResult result;
  machine::InputError error;
  // 1001 records make 500, 500 and 1, so the third list holds a single record.
  ASSERT_TRUE(disk.import(csv_of(1001), {"part", {}, true}, result, error)) << error.message;
  ASSERT_EQ(result.lists.size(), 3u);
  EXPECT_EQ(result.summary[0], "500 records written to PART1");
  EXPECT_EQ(result.summary[2], "1 record written to PART3");
  EXPECT_EQ(disk.read("PART1")->record_count, 500);
  auto second = disk.read("PART2");
  EXPECT_EQ(second->record_count, 500);
  // Records are numbered anew in each list: record 1 of PART2 is record 501 of the CSV file, with
  // none lost or repeated at the seam.
  EXPECT_EQ(second->field(Field::kLastName, 1), "NAME501");
  EXPECT_EQ(second->field(Field::kLastName, 500), "NAME1000");
  EXPECT_EQ(disk.read("PART3")->field(Field::kLastName, 1), "NAME1001");

  // CLUBLIST has the full 8 characters and would do for a single list, but the number added for a
  // split makes it 9.
  EXPECT_FALSE(disk.import(csv_of(1001), {"CLUBLIST", {}, true}, result, error));
  EXPECT_NE(error.message.find("CLUBLIST3, which is not a DOS file name of 1 to 8 characters"),
            std::string::npos);
}

}  // namespace
}  // namespace lists_test
