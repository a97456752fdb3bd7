// The list check: the reading of MAILRUN's load with what it met, and the records a user would
// want to mend before printing.
#include <gtest/gtest.h>

#include "lists/list_check.h"
#include "lists/state_codes.h"
#include "tests/lists/list_disk.h"

namespace lists_test {
namespace {

// The ten items of one record in the order of the list file, where the street stands between the
// last and the first name. The eighth item, the class code, is "A". Nothing is escaped, so a value
// must not hold a quote.
std::string record(const std::string& last, const std::string& street, const std::string& first,
                   const std::string& city, const std::string& state, const std::string& zip) {
  return "\"" + last + "\",\"" + street + "\",\"" + first + "\",\"" + city + "\",\"" + state +
         "\",\"" + zip + "\",\"\",\"A\",\"\",\"\"\r\n";
}

const std::string kGood = record("SMITH", "1 ELM ST", "JOHN", "SPRINGFIELD", "IL", "62701");

// The list goes through a file on the disk, so the check reads it as it would a user's. The name
// serves both as the file's name and as the DOS path that the report quotes.
lists::CheckReport check(ListDisk& disk, const std::string& name, const std::string& bytes) {
  disk.folder.write(name, bytes);
  return lists::check_list(disk.dos, disk.failures, {'C', {}, name});
}

TEST(ListCheck, ReportsTheRecordsToMendWithTheirLines) {
  ListDisk disk;
  // Chosen to sit at the limit: "ANNA " and 35 letters are 40 characters, which 41 would hold, and
  // the three blanks that end the name line make it 43.
  const std::string long_name(35, 'W');
  const auto report =
      check(disk, "CLUB",
            " 7 \r\n" + kGood + record("BAKER", "400 MAIN ST", "JAMES", "PEORIA", "il", "6160") +
                record("", "7 LAKE RD", "LILY", "MADISON", "WI", "53703-1234") +
                record(long_name, "2 OAK ST", "ANNA", "BOSTON", "MA", "021341234") +
                record("CHEN", std::string(42, 'S'), "MAY", "AUSTIN", "XX", "") +
                record("DOE", "5 PINE ST", "", "NOME", "AK", "99762") +
                record("ROSS", "9 BAY RD", "AL", "SALEM", "MASSACHUSETTS", "01970"));
  EXPECT_TRUE(report.loaded);
  const std::vector<std::string> expected = {
      "C:\\CLUB: 7 records, as its record count says",
      "record 2 (line 3): the ZIP code \"6160\" is not 5 or 9 digits",
      "record 2 (line 3): the state code \"il\" is not one of the STATES screen",
      "record 3 (line 4): the last name is empty",
      "record 4 (line 5): the name line \"ANNA " + long_name +
          "   \" is 43 characters; from column 40 the card prints 41 before the line breaks",
      "record 5 (line 6): the street \"" + std::string(42, 'S') +
          "\" is 42 characters; from column 40 the card prints 41 before the line breaks",
      "record 5 (line 6): the ZIP code \"\" is not 5 or 9 digits",
      "record 5 (line 6): the state code \"XX\" is not one of the STATES screen",
      "record 7 (line 8): the state code \"MASSACHUSETTS\" is not one of the STATES screen (MA is "
      "its code)",
  };
  // The whole report is compared, so silence is checked too: record 1 and record 6, which has no
  // first name, get no line. Within a record the name comes first, then the street, the ZIP code
  // and the state.
  EXPECT_EQ(report.lines, expected);
}

TEST(ListCheck, ItemsAfterTheLastRecordAreReportedAndBlankLinesAreNot) {
  ListDisk disk;
  const auto extra = check(disk, "EXTRA", " 1 \r\n" + kGood + kGood + "\r\n");
  EXPECT_TRUE(extra.loaded);
  // The first line is the one on the record count, so the second must exist before it is read
  // below.
  ASSERT_EQ(extra.lines.size(), 2u);
  EXPECT_EQ(extra.lines[1],
            "line 3: 10 items after the last record, which MAILRUN does not read (1 record "
            "more? the record count may be too small)");
  const auto blank = check(disk, "BLANK", " 1 \r\n" + kGood + "\r\n\r\n");
  EXPECT_EQ(blank.lines,
            (std::vector<std::string>{"C:\\BLANK: 1 record, as its record count says"}));
}

TEST(ListCheck, AListThatCannotBeLoadedGivesTheReasonAndTheLine) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // One record above the limit of 500. The count is refused, yet the records after it are still
  // counted for the message.
  std::string big = " 501 \r\n";
  for (int n = 0; n < 501; ++n) big += kGood;
  const Case cases[] = {
      {"too few records",
       " 3 \r\n" + kGood + kGood + "\"A\",\"B\",\"C\",\"D\"\r\n",
       {"C:\\L:4: INPUT PAST END - FILE FORMATION ERROR",
        "the record count says 3, but the file ends in record 3 after 4 of its ten fields"}},
      {"empty file",
       "",
       {"C:\\L:1: INPUT PAST END - FILE FORMATION ERROR", "the file ends before its record count"}},
      {"count above 500",
       big,
       {"C:\\L:1: FILE FORMATION ERROR",
        "the record count \"501\" is not a whole number from 0 to 500; the file holds 501 records "
        "of ten fields after it"}},
      {"count not a number",
       "MANY\r\n" + kGood + "\"X\"\r\n",
       {"C:\\L:1: FILE FORMATION ERROR",
        "the record count \"MANY\" is not a whole number from 0 to 500; the file holds 1 record "
        "of ten fields after it and 1 field more"}},
  };
  for (const Case& c : cases) {
    // Each case writes a list named L, so each has its own disk and its own failures.
    ListDisk disk;
    const auto report = check(disk, "L", c.bytes);
    EXPECT_FALSE(report.loaded) << c.what;
    EXPECT_EQ(report.lines, c.lines) << c.what;
  }
  ListDisk disk;
  // Called directly, because the helper above would write the file that has to be absent.
  const auto missing = lists::check_list(disk.dos, disk.failures, {'C', {}, "NONE"});
  EXPECT_FALSE(missing.loaded);
  EXPECT_EQ(missing.lines, (std::vector<std::string>{"C:\\NONE: FILE NOT FOUND ON DISK"}));
}

TEST(StateCodes, AreTheCodesOfTheStatesScreenAndNotTheWordsOfItsNames) {
  const auto& codes = lists::state_codes();
  EXPECT_EQ(codes.size(), 59u);  // 50 states, DC, five territories, three armed forces codes
  for (const char* code : {"AL", "AK", "DC", "ME", "MD", "RI", "SC", "WY", "AS", "GU", "AP"})
    EXPECT_TRUE(codes.contains(code)) << code;
  // "OF", "N." and "IS" have two characters as a code has, so length alone cannot tell them from
  // one.
  for (const char* word : {"OF", "N.", "IS", "NE W"}) EXPECT_FALSE(codes.contains(word)) << word;
}

}  // namespace
}  // namespace lists_test
