// What real spreadsheets bring to the import: separators, encodings, mixed case, second address
// lines, ZIP codes that lost their zero, states written out, overlong fields, list names DOS
// would not take, and lists written all or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lists/csv_table.h"
#include "lists/list_fields.h"
#include "lists/list_file.h"
#include "lists/list_import.h"
#include "lists/list_names.h"
#include "lists/state_codes.h"
#include "lists/stop_at_failure.h"
#include "tests/lists/list_disk.h"

namespace lists_test {
namespace {

using mailrun::Field;

// The one record a CSV text of a header and one row makes, read back by MAILRUN's reader; the
// import's notes in `notes`.
std::unique_ptr<mailrun::MailingList> one_record(const std::string& csv,
                                                 std::vector<std::string>& notes,
                                                 lists::ImportRequest request = {
                                                     "ONE", {}, false}) {
  ListDisk disk;
  lists::ImportResult result;
  machine::InputError error;
  EXPECT_TRUE(disk.import(csv, request, result, error)) << error.line << ": " << error.message;
  // The notes replace those of an earlier call, so a test can pass the same vector again.
  notes = lists::note_lines(result);
  // The disk goes with this call; the list has been read into memory and belongs to the caller.
  return disk.read(request.list_name);
}

// ---- separators ----

TEST(Separators, TheHeaderRowSaysWhichAndAGivenOneWins) {
  // A `given` of 0 leaves the choice to the header row. The separators not chosen are plain text:
  // with semicolons, "3,5" stays one field. Blank lines before the header are passed over, and a
  // header of one column counts as separated by commas.
  const struct {
    std::string csv;
    char given;
    char separator;
    bool found;
    std::vector<std::string> row;
  } cases[] = {
      {"a,b,c\r\n1,2,3\r\n", 0, ',', true, {"1", "2", "3"}},
      {"a;b;c\r\n1;\"2;x\";3,5\r\n", 0, ';', true, {"1", "2;x", "3,5"}},
      {"a\tb\r\n1\t2\r\n", 0, '\t', true, {"1", "2"}},
      // Commas inside a quoted heading do not count; the semicolons outside do.
      {"\"Name, last\";\"Town, city\"\r\nX;Y\r\n", 0, ';', true, {"X", "Y"}},
      {"\r\n\r\nonly\r\nX\r\n", 0, ',', true, {"X"}},
      {"a;b,c\r\n1,2;3\r\n", ',', ',', false, {"1", "2;3"}},
      {"a|b\r\n1|2,3\r\n", '|', '|', false, {"1", "2,3"}},
  };
  for (const auto& c : cases) {
    lists::CsvTable table;
    machine::InputError error;
    // Stops at the first text that cannot be read, because the checks below look into its rows.
    ASSERT_TRUE(lists::read_csv(c.csv, table, error, {c.given, {}}))
        << c.csv << ": " << error.message;
    EXPECT_EQ(table.separator, c.separator) << c.csv;
    // True when the header row gave the separator, false when the caller did, even if the two
    // would agree.
    EXPECT_EQ(table.separator_found, c.found) << c.csv;
    // The header is not among the rows, so each text leaves one.
    ASSERT_EQ(table.rows.size(), 1u) << c.csv;
    EXPECT_EQ(table.rows[0].fields, c.row) << c.csv;
  }
  EXPECT_EQ(lists::separator_name(';'), "semicolon");
  EXPECT_EQ(lists::separator_name('\t'), "tab");
}

// ---- encodings ----

TEST(Encodings, TextIsReadInTheEncodingNamedAndRefusedWithItsLineOtherwise) {
  const struct {
    const char* what;
    // A std::string, because the UTF-16 cases hold zero bytes. They are built with their length,
    // as a plain literal would end at the first zero: 2 bytes for the mark and 2 for each of 9
    // characters make 20.
    std::string bytes;
    std::string encoding;
    std::string last_name;  // read back, code page 437; empty: refused
    int line;
    std::string message_part;
  } cases[] = {
      {"windows-1252", "Last name\r\nABBOTT\r\nM\xFCller\r\n", "windows-1252", "M\x9aLLER", 0, ""},
      {"iso-8859-1", "Last name\r\nM\xFCller\r\n", "iso-8859-1", "M\x9aLLER", 0, ""},
      {"utf-16 with its mark", std::string("\xFF\xFEL\0a\0s\0t\0\r\0\n\0\xFC\0\r\0\n\0", 20),
       "utf-16", "\x9a", 0, ""},
      {"not UTF-8, no encoding", "Last name\r\nABBOTT\r\nM\xFCller\r\n", "", "", 3,
       "--encoding windows-1252"},
      {"UTF-16, no encoding", std::string("\xFF\xFEL\0a\0", 6), "", "", 1, "--encoding utf-16"},
      {"a byte windows-1252 has no character for", "Last name\r\nA\r\nB\x81\r\n", "windows-1252",
       "", 3, "not windows-1252 text"},
      {"an encoding iconv does not know", "Last name\r\nA\r\n", "klingon", "", 0,
       "--encoding klingon: not an encoding this system's iconv knows"},
  };
  for (const auto& c : cases) {
    lists::ImportRequest request{"ONE", {}, false};
    request.csv.encoding = c.encoding;
    lists::ImportResult result;
    machine::InputError error;
    const bool planned = lists::plan_import(c.bytes, request, result, error);
    // An empty last name in the table marks the cases to be refused.
    EXPECT_EQ(planned, !c.last_name.empty()) << c.what << ": " << error.message;
    if (!planned) {
      // Bytes that do not fit the encoding are reported at their own line, such as 3 for the third
      // line. An encoding that is not known concerns no line, so the number is 0.
      EXPECT_EQ(error.line, c.line) << c.what;
      EXPECT_NE(error.message.find(c.message_part), std::string::npos)
          << c.what << ": " << error.message;
      // A refused text has no list, so the checks on lists[0] below must not be reached.
      continue;
    }
    // Sought with its quotes, so that the name has to be the whole item and not a part of one.
    EXPECT_NE(result.lists[0].bytes.find("\"" + c.last_name + "\""), std::string::npos)
        << c.what << ": " << result.lists[0].bytes;
    EXPECT_NE(std::find(result.summary.begin(), result.summary.end(),
                        "read as " + c.encoding +
                            " text, fields separated by comma (found in the header row)"),
              result.summary.end())
        << c.what;
  }
}

// ---- capitals ----

TEST(Capitals, LettersBecomeTheirCodePage437CapitalsOrTheNearestCapital) {
  // A letter is noted when its capital is not in code page 437, even if the small letter is: "ê"
  // is there but its capital is not, so "Crêpe" becomes "CREPE" with a note. "ß" has no single
  // capital in use here and stays as it is, without one. The "A" of "PEÑA" has a literal of its
  // own, since it would otherwise be read as part of the hex number.
  const struct {
    std::string text;   // UTF-8
    std::string upper;  // code page 437
    bool noted;         // no code page 437 form: reported
  } cases[] = {
      {"Müller", "M\x9aLLER", false},
      {"José", "JOS\x90", false},
      {"Peña",
       "PE\xA5"
       "A",
       false},
      {"Ærø", "\x92RO", true},
      {"Ångström", "\x8fNGSTR\x99M", false},
      {"François", "FRAN\x80OIS", false},
      {"Weiß", "WEI\xE1", false},
      {"Crêpe", "CREPE", true},
      {"Łódź", "LODZ", true},
      {"ÿ", "Y", true},
      {"o'neil-smith", "O'NEIL-SMITH", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    const auto list = one_record("Last name\r\n\"" + c.text + "\"\r\n", notes);
    EXPECT_EQ(list->field(Field::kLastName, 1), c.upper) << c.text;
    // Notes go by field and not by letter: "Łódź" loses three marks and gives one note.
    EXPECT_EQ(notes.size(), c.noted ? 1u : 0u) << c.text;
  }
  // Street, city, state, class and the second line are capitals; ZIP code and free fields not.
  std::vector<std::string> notes;
  // The values are in small letters throughout, so each field shows whether it was changed. The
  // second address line is a letter here, and it is joined without the word "APT" that a number
  // would get.
  const auto list = one_record(
      "Surname,Street,Apt,Town,State,ZIP,Class,Seventh field,Ninth field\r\n"
      "ng,12 elm st,b,halifax,ns,b3h 1a1,a,ann@example.org,note\r\n",
      notes);
  EXPECT_EQ(list->field(Field::kStreet, 1), "12 ELM ST B");
  EXPECT_EQ(list->field(Field::kCity, 1), "HALIFAX");
  EXPECT_EQ(list->field(Field::kStateCode, 1), "NS");
  EXPECT_EQ(list->field(Field::kClassCode, 1), "A");
  EXPECT_EQ(list->field(Field::kZipCode, 1), "b3h 1a1");
  EXPECT_EQ(list->field(Field::kSeventh, 1), "ann@example.org");
  EXPECT_EQ(list->field(Field::kNinth, 1), "note");

  // With the file's own letters the umlauts still have to become code page 437 bytes: 0x81 is the
  // small u and 0x94 the small o.
  lists::ImportRequest keep{"ONE", {}, false};
  keep.letter_case = lists::Case::kAsInTheFile;
  const auto kept = one_record("Last name,City\r\nMüller,Köln\r\n", notes, keep);
  EXPECT_EQ(kept->field(Field::kLastName, 1), "M\x81ller");
  EXPECT_EQ(kept->field(Field::kCity, 1), "K\x94ln");
}

// ---- second address lines ----

TEST(SecondLine, IsJoinedOntoTheStreetAndAnOverlongStreetIsReported) {
  // A bare number takes the word of its heading, so "4" under "Apt" becomes "APT 4", while "#4"
  // says enough by itself. An empty part adds no blank: "12 Elm St" with nothing after it stays
  // "12 ELM ST", and a second line without a street stands alone.
  const struct {
    std::string headings;  // after "Last name,"
    std::string values;
    std::string street;
    bool long_street;
  } cases[] = {
      {"Address,Address 2", "12 Elm St,Apt 4", "12 ELM ST APT 4", false},
      {"Home Street,Home Street 2,Home Street 3", "1 Oak Rd,Floor 2,Rear", "1 OAK RD FLOOR 2 REAR",
       false},
      {"Address 1 - Street,Address 1 - Extended Address", "9 Bay Rd,Suite 3", "9 BAY RD SUITE 3",
       false},
      {"Street,Apt", "12 Elm St,4", "12 ELM ST APT 4", false},
      {"Street,Suite", "12 Elm St,300", "12 ELM ST SUITE 300", false},
      {"Street,Unit", "12 Elm St,#4", "12 ELM ST #4", false},
      {"Street,Apt", "12 Elm St,", "12 ELM ST", false},
      {"Street,Address Line 2", ",PO Box 7", "PO BOX 7", false},
      {"Street,Address 2", "12345 North Riverside Boulevard East,Apartment 1207",
       "12345 NORTH RIVERSIDE BOULEVARD EAST APARTMENT 1207", true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    // Headings and values go into the text as they are, so a comma in either starts another
    // column.
    const auto list =
        one_record("Last name," + c.headings + "\r\nSMITH," + c.values + "\r\n", notes);
    EXPECT_EQ(list->field(Field::kStreet, 1), c.street) << c.headings;
    // Joining the lines is not worth a note by itself. The long case has 36 + 1 + 14 = 51
    // characters against the 41 that fit, and that is what is reported.
    EXPECT_EQ(notes.size(), c.long_street ? 1u : 0u) << c.headings;
    // EXPECT lets the loop go on after a wrong count, so the first note is read only if there is
    // one.
    if (c.long_street && !notes.empty()) {
      EXPECT_EQ(notes[0],
                "line 2, record 1, Street \"12345 North Riverside Boulevard East Apartment "
                "1207\": with the second address line it is 51 characters, and from column 40 "
                "the card prints 41 before the line breaks, written as \"12345 NORTH RIVERSIDE "
                "BOULEVARD EAST APARTMENT 1207\"");
    }
  }
  // --map takes any column as the second line.
  std::vector<std::string> notes;
  // "Wohnung" has to be mapped to be taken, and its value is joined as it stands.
  const auto mapped = one_record("Last name,Street,Wohnung\r\nSMITH,12 Elm St,Whg 3\r\n", notes,
                                 {"ONE", {{"street 2", "Wohnung"}}, false});
  EXPECT_EQ(mapped->field(Field::kStreet, 1), "12 ELM ST WHG 3");
}

// ---- ZIP codes ----

TEST(ZipCodes, AZeroASpreadsheetDroppedIsGivenBackWhereTheStateHasZipsWithOne) {
  // A zero is added to 4 digits, to 4 digits with a full ZIP+4, or to 8 digits, and only where the
  // state is one with such ZIP codes: "2115" in MA becomes "02115", "6160" in IL stays. Other
  // lengths such as "540" or "4101-12" are left alone, as is a ZIP code without a state.
  const struct {
    std::string state, zip, written;
  } cases[] = {
      {"MA", "2115", "02115"},
      {"CT", "6103-1234", "06103-1234"},
      {"NJ", "76011234", "076011234"},
      {"ma", "2115", "02115"},
      {"MA", "02115", "02115"},
      {"IL", "6160", "6160"},
      {"", "2115", "2115"},
      {"ON", "2115", "2115"},
      {"VT", "540", "540"},
      {"ME", "4101-12", "4101-12"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    const auto list =
        one_record("Last name,State,ZIP\r\nSMITH," + c.state + "," + c.zip + "\r\n", notes);
    EXPECT_EQ(list->field(Field::kZipCode, 1), c.written) << c.state << " " << c.zip;
    // A note appears just when the ZIP code changed. The state "ma" is also written as "MA", and
    // that gives none.
    EXPECT_EQ(notes.size(), c.written != c.zip ? 1u : 0u) << c.state << " " << c.zip;
    if (c.written != c.zip && !notes.empty()) {
      EXPECT_EQ(notes[0], "line 2, record 1, ZIP code \"" + c.zip +
                              "\": the leading zero a spreadsheet drops given back, written as \"" +
                              c.written + "\"");
    }
  }
}

// ---- state names ----

TEST(StateNames, AStateWrittenOutBecomesItsCodeAndTheZipGoesByIt) {
  // A name has to match in full, apart from letter case and extra blanks: "new  york" is NY, but
  // "New" and "Ore." stay as text in capitals. The ZIP code goes by the code found, so "Armed
  // Forces Europe" turns 9001 into 09001.
  const struct {
    std::string state, zip;
    std::string code, written_zip;
  } cases[] = {
      {"Massachusetts", "2115", "MA", "02115"},
      {"new  york", "10001", "NY", "10001"},
      {"District of Columbia", "20001", "DC", "20001"},
      {"N. Mariana Islands", "96950", "MP", "96950"},
      {"Northern Mariana Islands", "96950", "MP", "96950"},
      {"Armed Forces Europe", "9001", "AE", "09001"},
      {" Oregon ", "97301", "OR", "97301"},
      {"MA", "02115", "MA", "02115"},
      {"Ore.", "97301", "ORE.", "97301"},
      {"Ontario", "K1A 0B1", "ONTARIO", "K1A 0B1"},
      {"New", "10001", "NEW", "10001"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    const auto list =
        one_record("Last name,State,ZIP\r\nSMITH," + c.state + "," + c.zip + "\r\n", notes);
    EXPECT_EQ(list->field(Field::kStateCode, 1), c.code) << c.state;
    EXPECT_EQ(list->field(Field::kZipCode, 1), c.written_zip) << c.state;
    // True where a name was turned into a code. "MA" was a code already, and "ORE.", "ONTARIO" and
    // "NEW" are longer than two letters because they were not recognized.
    const bool named = c.code.size() == 2 && c.state != c.code;
    // One note covers the whole field, so for " Oregon " the trimmed blanks and the name are told
    // together. front() needs a state that is not empty, which each case has.
    const std::string note =
        "line 2, record 1, State code \"" + c.state +
        "\": " + (c.state.front() == ' ' ? "leading or trailing blanks trimmed; " : "") +
        "the state's name in full, written as \"" + c.code + "\"";
    // The note is counted rather than the notes, since the ZIP code can add its own:
    // "Massachusetts" with 2115 gives two.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), note), named ? 1 : 0)
        << c.state << "\n"
        << testing::PrintToString(notes);
  }
}

TEST(StateNames, EveryCodeOfTheStatesScreenIsFoundByItsName) {
  EXPECT_EQ(lists::state_codes().size(), 59u);
  // Names are matched without regard to case, and one code can have two names, as VI does with and
  // without "U.S.".
  for (const auto& [name, code] :
       std::vector<std::pair<std::string, std::string>>{{"ALABAMA", "AL"},
                                                        {"WYOMING", "WY"},
                                                        {"ARMED FORCES PACIFIC", "AP"},
                                                        {"virgin islands", "VI"},
                                                        {"U.S. Virgin Islands", "VI"},
                                                        {"rhode island", "RI"}})
    EXPECT_EQ(lists::state_code_named(name), code) << name;
  // A code is not a name, so the lookup gives nothing for it; the caller has to know codes by the
  // list of codes.
  EXPECT_EQ(lists::state_code_named("AL"), std::nullopt);
  EXPECT_EQ(lists::state_code_named(""), std::nullopt);
}

// ---- what a list carries ----

TEST(Fields, AFieldLongerThanAnyCardPrintsIsCutTo255AndReported) {
  std::vector<std::string> notes;
  const auto list =
      one_record("Last name,Tenth field\r\nSMITH," + std::string(10000, 'x') + "\r\n", notes);
  // The x's also stay small, as the tenth field is not put into capitals.
  EXPECT_EQ(list->field(Field::kTenth, 1), std::string(255, 'x'));
  ASSERT_EQ(notes.size(), 1u);
  // The note gives the length before the cut, so a user can see how much was lost.
  EXPECT_NE(notes[0].find("longer than the 255 characters a field holds (10000), cut"),
            std::string::npos);
}

// MAILRUN's reader takes a line end as the end of an item and a blank line as an empty item, as
// the PC's own reader does; a list written one field a line with an empty field relies on it, and
// the import never writes a blank line.
TEST(Fields, ALineEndEndsAnItemAndABlankLineIsAnEmptyOne) {
  ListDisk disk;
  // Ten items, one a line, with the third, seventh, ninth and tenth empty. If a blank line were
  // passed over, SPRINGFIELD would be read as the first name and the file would end too soon.
  disk.folder.write("LINES",
                    " 1 \r\nSMITH\r\n12 ELM ST\r\n\r\nSPRINGFIELD\r\nIL\r\n62701\r\n"
                    "\r\nA\r\n\r\n\r\n");
  const auto list = disk.read("LINES");
  EXPECT_EQ(list->field(Field::kFirstName, 1), "");
  EXPECT_EQ(list->field(Field::kCity, 1), "SPRINGFIELD");
  EXPECT_EQ(list->field(Field::kClassCode, 1), "A");
  const std::string written = lists::list_file_text({lists::Record{}, lists::Record{}});
  // Two line ends in a row would be read back as one more empty item and shift the fields after
  // it.
  EXPECT_EQ(written.find("\r\n\r\n"), std::string::npos) << written;
  // Nine commas part ten empty items, so even a record with nothing in it has a line that is not
  // blank.
  EXPECT_EQ(written, " 2 \r\n,,,,,,,,,\r\n,,,,,,,,,\r\n");
}

// ---- headings ----

TEST(Headings, TheSpellingsOfTheExportsPeopleHave) {
  // Targets are plain numbers because the second address line is no field of a record: it has a
  // number of its own beside those of the fields.
  const std::pair<const char*, int> named[] = {
      {"Member Class", static_cast<int>(Field::kClassCode)},
      {"Class Code", static_cast<int>(Field::kClassCode)},
      {"Category", static_cast<int>(Field::kClassCode)},
      {"Group", static_cast<int>(Field::kClassCode)},
      {"Type", static_cast<int>(Field::kClassCode)},
      {"Membership", static_cast<int>(Field::kClassCode)},
      {"Categories", static_cast<int>(Field::kClassCode)},
      {"Home Street", static_cast<int>(Field::kStreet)},
      {"Home City", static_cast<int>(Field::kCity)},
      {"Home State", static_cast<int>(Field::kStateCode)},
      {"Home Postal Code", static_cast<int>(Field::kZipCode)},
      {"Address 1 - Street", static_cast<int>(Field::kStreet)},
      {"Address 1 - City", static_cast<int>(Field::kCity)},
      {"Address 1 - Region", static_cast<int>(Field::kStateCode)},
      {"Address 1 - Postal Code", static_cast<int>(Field::kZipCode)},
      {"Family Name", static_cast<int>(Field::kLastName)},
      {"Given Name", static_cast<int>(Field::kFirstName)},
      {"Home Address", static_cast<int>(Field::kStreet)},
      {"Home ZipCode", static_cast<int>(Field::kZipCode)},
      {"Address 2", lists::kSecondLine},
      {"Street 2", lists::kSecondLine},
      {"Home Street 2", lists::kSecondLine},
      {"Address Line 2", lists::kSecondLine},
      {"Extended Address", lists::kSecondLine},
      {"Address 1 - Extended Address", lists::kSecondLine},
      {"Apt", lists::kSecondLine},
      {"Suite", lists::kSecondLine},
      {"Unit", lists::kSecondLine},
  };
  for (const auto& [heading, target] : named)
    EXPECT_EQ(lists::target_named(heading), target) << heading;
  // A heading that names nothing: the target one of its words suggests, for the --map hint.
  const std::pair<const char*, std::optional<int>> suggested[] = {
      {"Business City", static_cast<int>(Field::kCity)},
      {"Business Street 2", lists::kSecondLine},
      {"Mitglied Class", static_cast<int>(Field::kClassCode)},
      {"E-mail Address", std::nullopt},
      {"Phone", std::nullopt},
  };
  for (const auto& [heading, target] : suggested) {
    // Both are asked: a heading that gets a suggestion must not be taken as a target by itself.
    EXPECT_FALSE(lists::target_named(heading).has_value()) << heading;
    EXPECT_EQ(lists::target_suggested(heading), target) << heading;
  }
}

// ---- list names ----

TEST(ListNames, ANameDosWouldNotTakeOrThatIsNotPlainIsRefusedWithTheRule) {
  // Small letters are taken, and eight characters is the longest name.
  for (const char* name : {"CLUB", "club", "A-1", "~X", "12345678", "$$", "(A)"})
    EXPECT_TRUE(lists::is_list_name(name)) << name;
  // A dot is refused wherever it stands, since a list has no extension. The accented names are
  // refused in their UTF-8 bytes, and blanks, wildcards, slashes and colons for what they mean in
  // a DOS path.
  for (const char* name : {"", "\xC3\x89", "M\xC3\xBCLLER", "A/B", "A*B", "A B", " A", "A.B", ".X",
                           "X.", "TOOLONGNAME", "A\\B", "A:B", "A?"})
    EXPECT_FALSE(lists::is_list_name(name)) << name;
  lists::ImportResult result;
  machine::InputError error;
  // The name is checked when the import is planned, before there is anything to write.
  EXPECT_FALSE(
      lists::plan_import("Last name\r\nSMITH\r\n", {"\xC3\x89", {}, false}, result, error));
  EXPECT_EQ(error.message,
            "the list name \"\xC3\x89\" is not a DOS file name of 1 to 8 characters without an "
            "extension: letters A to Z, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~");
}

// ---- all or nothing ----

class AllOrNothing : public ::testing::Test {
 protected:
  // 1200 names make lists of 500, 500 and 200: PART1, PART2 and PART3. The `true` in the request
  // allows more than one. A PART1 is on the disk beforehand, so each test can see whether an
  // earlier list survives.
  AllOrNothing() {
    std::string csv = "Last name\r\n";
    for (int n = 1; n <= 1200; ++n) csv += "NAME" + std::to_string(n) + "\r\n";
    machine::InputError error;
    EXPECT_TRUE(lists::plan_import(csv, {"PART", {}, true}, result, error)) << error.message;
    disk.folder.write("PART1", "the list as it was");
  }
  // Everything in the folder is listed, so a working file left behind would show as well. The
  // order a directory is read in is not fixed, hence the sort.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(disk.folder.path()))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  // Writes the lists; the failure that stopped them, 0 when none did.
  int write(std::string& writing, const std::function<bool()>& go_on = {}) {
    try {
      // Turns a failure into the exception caught below, and ends with the try block, so that no
      // later call is under it.
      lists::StopAtFailure stop(disk.failures);
      lists::write_lists(disk.dos, 'C', {}, result.lists, writing, go_on);
      return 0;
    } catch (const lists::Stopped& stopped) {
      return stopped.failure.code;
    }
  }
  ListDisk disk;
  lists::ImportResult result;
};

TEST_F(AllOrNothing, APartThatCannotBeWrittenLeavesNoPartAndTheEarlierListsAsTheyWere) {
  // A directory in the place of the third file lets the first two go ahead and fails the last, the
  // case in which a half-written series could be left.
  std::filesystem::create_directory(disk.folder.path() / "PART3");
  const auto before = names();
  std::string writing;
  EXPECT_EQ(write(writing), machine::code::kPathFileAccess);
  // `writing` names the file that was in hand when the failure came.
  EXPECT_EQ(writing, "PART3");
  EXPECT_EQ(names(), before);
  EXPECT_EQ(disk.folder.read("PART1"), "the list as it was");
  // Out of the way again, so that the last write of this test can make PART3.
  std::filesystem::remove(disk.folder.path() / "PART3");

  disk.dos.set_fault('C', machine::code::kDiskFull);
  EXPECT_EQ(write(writing), machine::code::kDiskFull);
  // A full disk stops the very first file, where the directory stopped the third.
  EXPECT_EQ(writing, "PART1");
  EXPECT_EQ(names(), (std::vector<std::string>{"PART1"}));
  disk.dos.set_fault('C', 0);

  EXPECT_EQ(write(writing), 0);
  // The same planned lists are written a third time, so the two failures must not have changed
  // them.
  EXPECT_EQ(names(), (std::vector<std::string>{"PART1", "PART2", "PART3"}));
  EXPECT_EQ(disk.read("PART3")->record_count, 200);
}

// A stop asked for between files (a signal, in the command line) writes nothing at all.
TEST_F(AllOrNothing, AStopBetweenFilesWritesNothing) {
  // The question answers yes this many times and then no. With three files to write, a stop after
  // three yeses shows that it is asked once more after the last file and before anything takes its
  // final name.
  for (int files_before_stop = 0; files_before_stop <= 3; ++files_before_stop) {
    int asked = 0;
    std::string writing;
    // Starts as true, so that the check below can pass only on the value the call returns.
    bool written = true;
    {
      lists::StopAtFailure stop(disk.failures);
      // A stop that was asked for is no failure: the call returns false and throws nothing.
      written = lists::write_lists(disk.dos, 'C', {}, result.lists, writing,
                                   [&] { return asked++ < files_before_stop; });
    }
    EXPECT_FALSE(written) << files_before_stop;
    // Each round has to leave the folder as it found it, which also gives the next round the same
    // start.
    EXPECT_EQ(names(), (std::vector<std::string>{"PART1"})) << files_before_stop;
    EXPECT_EQ(disk.folder.read("PART1"), "the list as it was");
  }
}

}  // namespace
}  // namespace lists_test
