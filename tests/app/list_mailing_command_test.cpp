// The mailing tools on the command line: the lists of one mailing sorted, rid of duplicates and
// counted into bundles; bad input refused with nothing written; a sorted mailing printed by
// MAILRUN comes out in ZIP order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/app/executable.h"
#include "tests/app/list_drive_test.h"
#include "tests/support/harness.h"

namespace {

// make_list sends its rows through the real import into the folder that stands for drive C; the
// list tools and MAILRUN then work on them there, and the tests look at the files, the output or
// the print. gtest builds the fixture anew for each test, so list names can repeat between tests.
class MailingCommand : public ListDriveTest {
 protected:
  // MAILRUN's addresses-only job on drive C, with the keys from its list load on.
  qs_test::RunResult print_addresses(const std::string& keys) const {
    // The run starts as if from MAILER: slot 1 of the block carries the drive, slot 48 the job.
    // The letter in slot 1 has to be the one that drives maps to the folder, or MAILRUN would not
    // find the lists.
    qs_test::RunRequest print;
    print.program = "MAILRUN";
    print.block[1] = "C";
    print.block[48] = "4";
    print.keys = keys;
    print.drives = {{'C', dir.path() / "c"}};
    return qs_test::run(print);
  }
  // A list of records "LAST,FIRST,STREET,CITY,STATE,ZIP" made by the import.
  void make_list(const std::string& name, const std::vector<std::string>& rows) {
    // The rows have to keep to this order of columns, and a field must hold no comma, as nothing
    // here quotes it. The list file has another order: the street stands between last and first
    // name.
    std::string csv = "Last name,First name,Street,City,State,ZIP\r\n";
    for (const std::string& row : rows) csv += row + "\r\n";
    dir.write(name + ".csv", csv);
    // ASSERT_EQ works only in a function that returns void, and on a failed import it leaves just
    // this one: the calling test goes on without the list. A name given as club becomes the file
    // CLUB.
    ASSERT_EQ(run_executable("list import " + path(name + ".csv") + " " + name + drive()).status,
              0);
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "c"))
      names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so without the sort a comparison with a list of names
    // could fail by chance.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The ZIP codes of the place lines a print holds, in the order they were printed.
std::vector<std::string> printed_zips(const std::string& printer) {
  // City, state and ZIP stand two spaces apart after 39 spaces. Only the five digits are captured:
  // 02115-0001 gives 02115. A city with a digit or a full stop would not match, and its card would
  // be missing from the result without an error.
  static const std::regex place(R"( {39}[A-Z ]+  [A-Z]{2}  (\d{5})(-\d{4})?\r\n)");
  std::vector<std::string> zips;
  for (auto it = std::sregex_iterator(printer.begin(), printer.end(), place);
       it != std::sregex_iterator(); ++it)
    zips.push_back((*it)[1]);
  return zips;
}

// Three lists in no order, sorted by ZIP into new ones and printed one after another by
// MAILRUN's addresses-only job: the cards come out in ZIP order.
TEST_F(MailingCommand, ASortedMailingPrintsInZipOrder) {
  // Two cards share 02115 across two lists, and one of them has a ZIP+4, so the order within one
  // ZIP code is tried as well.
  make_list("club1", {"Baker,Jim,3 Oak Ave,Chicago,IL,60601",
                      "Abbott,Ruth,12 Elm St,Boston,MA,02115", "Ng,Lily,4 Bay Rd,Eugene,OR,97401"});
  make_list("club2", {"Chen,May,9 Pine St,Madison,WI,53703", "Doe,Jo,1 Main St,Boston,MA,02116"});
  make_list("club3", {"Eve,Ann,2 Lake Rd,Austin,TX,78701", "Fox,Al,5 Elm St,Boston,MA,02115-0001"});
  const auto sorted = run_executable("list sort club1 club2 club3 --by zip --into bulk" + drive());
  ASSERT_EQ(sorted.status, 0) << sorted.output;
  EXPECT_EQ(sorted.output,
            "read C:\\CLUB1 (3 records), C:\\CLUB2 (2 records), C:\\CLUB3 (2 records)\n"
            "7 records sorted by ZIP code (5 digits, then ZIP+4, then last and first name)\n"
            "7 records written to BULK1\n"
            "next: print BULK1 from MAILER (PRINT TOTAL MAILER or another print job)\n");

  // The list is BULK1, not BULK: the sort adds a number to the name given with --into, even when
  // one list holds the whole mailing.
  const auto printed = print_addresses("BULK1<Enter>1N");
  EXPECT_EQ(
      printed_zips(printed.printer),
      (std::vector<std::string>{"02115", "02115", "02116", "53703", "60601", "78701", "97401"}))
      << printed.printer;
  // Of the two in 02115, the one without ZIP+4 comes first.
  EXPECT_LT(printed.printer.find("RUTH ABBOTT"), printed.printer.find("AL FOX"));
}

// A mailing of more than 500 records becomes several lists, printed in turn from MAILRUN (F loads
// the next at the selection screen): the cards still come out in ZIP order.
TEST_F(MailingCommand, AMailingOfSeveralListsPrintsInZipOrderListAfterList) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  for (int n = 0; n < 300; ++n) {
    // The remainder runs from 0 to 89998, so the sum always has five digits. It jumps about as n
    // grows: 11 gives 97109, 12 wraps round to 15029. 7919 and 89999 have no common factor, so the
    // 600 codes all differ.
    const std::string zip = std::to_string(10000 + (n * 7919) % 89999);
    (n % 2 == 0 ? first : second)
        .push_back("Name" + std::to_string(n) + ",Ann,1 Elm St,Town,NY," + zip);
  }
  // All of these go to one list, which then has 150 + 300 = 450 records against 150 in the other.
  // Each fits into a list of 500; the 600 together do not.
  for (int n = 300; n < 600; ++n)
    first.push_back("Name" + std::to_string(n) + ",Ann,1 Elm St,Town,NY," +
                    std::to_string(10000 + (n * 7919) % 89999));
  first.resize(450);
  make_list("a", first);
  make_list("b", second);
  const auto sorted = run_executable("list sort a b --by zip --into z" + drive());
  ASSERT_EQ(sorted.status, 0) << sorted.output;
  EXPECT_NE(sorted.output.find("500 records written to Z1\n100 records written to Z2\n"
                               "next: print Z1 and Z2 from MAILER"),
            std::string::npos)
      << sorted.output;

  const auto zips = printed_zips(print_addresses("Z1<Enter>1YfZ2<Enter>1N").printer);
  // The count has to be checked too: is_sorted is true for an empty vector, so a print without a
  // single place line, or with Z1 alone, would pass the next check.
  EXPECT_EQ(zips.size(), 600u);
  EXPECT_TRUE(std::is_sorted(zips.begin(), zips.end()));
}

// Without --into the sort rewrites the list itself; with it the records go to a numbered series
// and the source stays. The steps build on each other: the refused call must leave NEW1 as it was
// for the call with --replace to overwrite.
TEST_F(MailingCommand, SortInPlaceIntoAndReplace) {
  make_list("club",
            {"Baker,Jim,3 Oak Ave,Chicago,IL,60601", "Abbott,Ruth,12 Elm St,Boston,MA,02115"});
  const auto in_place = run_executable("list sort club --by name" + drive());
  EXPECT_EQ(in_place.status, 0) << in_place.output;
  // A list starts with its record count, then has one record a line, last name first. Baker was
  // imported first, so Abbott at the top shows that the file was really rewritten.
  EXPECT_TRUE(list_file("CLUB").starts_with(" 2 \r\n\"ABBOTT\","));
  EXPECT_EQ(files(), (std::vector<std::string>{"CLUB"}));
  // A list of the series that is there is the user's: replaced only with --replace; one left
  // from an older, longer series is named.
  dir.write("c/NEW1", "an older list");
  // Two records fill only NEW1, so NEW2 can never be part of this result: it stands for the rest
  // of a longer series.
  dir.write("c/NEW2", "an older list");
  const auto refused = run_executable("list sort club --by zip --into new" + drive());
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("the list NEW1 is there already: add --replace to replace it"),
            std::string::npos);
  EXPECT_EQ(list_file("NEW1"), "an older list");
  const auto replaced = run_executable("list sort club --by zip --into new --replace" + drive());
  EXPECT_EQ(replaced.status, 0) << replaced.output;
  EXPECT_NE(replaced.output.find("C:\\NEW2 is there from before and is no part of this mailing"),
            std::string::npos)
      << replaced.output;
  // 02115 sorts before 60601, so Abbott leads here too. NEW2 keeps its bytes even with --replace,
  // which covers only the lists the call writes.
  EXPECT_TRUE(list_file("NEW1").starts_with(" 2 \r\n\"ABBOTT\","));
  EXPECT_EQ(list_file("NEW2"), "an older list");
}

TEST_F(MailingCommand, DuplicatesAreGroupedAndRemovedIntoNewLists) {
  make_list("one",
            {"Abbott,Ruth,12 Elm Street,Boston,MA,02115", "Baker,Jim,3 Oak Ave,Chicago,IL,60601",
             "Baker,Jane,3 Oak Avenue,Chicago,IL,60601"});
  // Abbott matches the record in ONE despite capitals, St. for Street and an added ZIP+4. Jim and
  // Jane Baker differ in the first name, so they form a group only with --households.
  make_list("two", {"ABBOTT,RUTH,12 Elm St.,Boston,MA,02115-1234",
                    "Chen,Lily,7 Lake Rd,Madison,WI,53703"});
  const auto found = run_executable("list duplicates one two" + drive());
  EXPECT_EQ(found.status, 0) << found.output;
  EXPECT_EQ(found.output,
            "C:\\ONE (3 records), C:\\TWO (2 records): 1 group of records of the same person "
            "(name, street and ZIP code)\n"
            "group 1:\n"
            "  ONE record 1 (line 2): RUTH ABBOTT, 12 ELM STREET, BOSTON MA 02115\n"
            "  TWO record 1 (line 2): RUTH ABBOTT, 12 ELM ST., BOSTON MA 02115-1234\n");
  // Without --remove the call only reports, so no new list may appear.
  EXPECT_EQ(files(), (std::vector<std::string>{"ONE", "TWO"}));

  const auto households =
      run_executable("list duplicates one two --households --remove --into once" + drive());
  EXPECT_EQ(households.status, 0) << households.output;
  // Group 1 is the Abbott pair again. Each of the two groups loses one record, which leaves 3 of
  // the 5.
  EXPECT_NE(households.output.find("group 2:\n"
                                   "  kept     ONE record 2 (line 3): JIM BAKER, 3 OAK AVE, "
                                   "CHICAGO IL 60601\n"
                                   "  removed  ONE record 3 (line 4): JANE BAKER, 3 OAK AVENUE, "
                                   "CHICAGO IL 60601\n"
                                   "2 records removed, the first of each group kept\n"
                                   "3 records written to ONCE1\n"),
            std::string::npos)
      << households.output;
  // The kept record is not merged with the removed one: Abbott stays at 02115, without the ZIP+4
  // of the copy in TWO. Chen, who is in no group, is carried over, and the records keep the order
  // of the lists.
  EXPECT_EQ(
      list_file("ONCE1"),
      " 3 \r\n"
      "\"ABBOTT\",\"12 ELM STREET\",\"RUTH\",\"BOSTON\",\"MA\",\"02115\",\"\",\"\",\"\",\"\"\r\n"
      "\"BAKER\",\"3 OAK AVE\",\"JIM\",\"CHICAGO\",\"IL\",\"60601\",\"\",\"\",\"\",\"\"\r\n"
      "\"CHEN\",\"7 LAKE RD\",\"LILY\",\"MADISON\",\"WI\",\"53703\",\"\",\"\",\"\",\"\"\r\n");
}

TEST_F(MailingCommand, TheBundleReportOnTheTerminalAndAsCsv) {
  std::filesystem::copy_file(std::filesystem::path(QS_SOURCE_DIR) / "tests/lists/mailing/BUNDLES",
                             dir.path() / "c" / "BUNDLES",
                             std::filesystem::copy_options::overwrite_existing);
  const auto report = run_executable("list zips bundles -o " + path("b.csv") + drive());
  EXPECT_EQ(report.status, 0) << report.output;
  const std::string table = [] {
    std::ifstream in(std::filesystem::path(QS_SOURCE_DIR) / "tests/lists/mailing/bundles.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  EXPECT_EQ(report.output, "C:\\BUNDLES (38 records)\n" + table + "the bundle report is in " +
                               path("b.csv") + "\n");
  // Opened as binary so that the comparison covers the line ends as well.
  std::ifstream csv(std::filesystem::path(QS_SOURCE_DIR) / "tests/lists/mailing/bundles.csv",
                    std::ios::binary);
  EXPECT_EQ(dir.read("b.csv"),
            std::string(std::istreambuf_iterator<char>(csv), std::istreambuf_iterator<char>()));
  const auto five = run_executable("list zips bundles --min 5" + drive());
  // The two parts add up to the total, 31 + 5 = 36, which is less than the 38 records of the list.
  EXPECT_NE(five.output.find("total              36  31 in 3 ZIP bundles, 5 in the mixed bundle"),
            std::string::npos)
      << five.output;
}

TEST_F(MailingCommand, BadInputIsRefusedAndNothingIsWritten) {
  make_list("club", {"Abbott,Ruth,12 Elm St,Boston,MA,02115"});
  // The count line promises 2 records but only one follows, so reading runs out before the first
  // field of record 2.
  dir.write("c/SHORT", " 2 \r\n\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\",\"J\"\r\n");
  std::string hundred_and_one;
  // One name more than the limit of 100. Repeating the same list is enough, as the names are
  // counted, not the different lists.
  for (int n = 0; n < 101; ++n) hundred_and_one += " club";
  // Status 1 means a list could not be read, 2 that the call itself was refused; message is a part
  // of the output, not all of it. ABCDEFGH is refused because the added number would make nine
  // characters, one more than a DOS name holds.
  const struct {
    std::string arguments;
    int status;
    std::string message;
  } cases[] = {
      {"sort club short --by zip --into new", 1,
       "C:\\SHORT:2: INPUT PAST END - FILE FORMATION ERROR\n"
       "the record count says 2, but the file ends in record 2 after 0 of its ten fields\n"
       "nothing was written\n"},
      {"zips club gone", 1, "C:\\GONE: FILE NOT FOUND ON DISK\nnothing was written\n"},
      {"sort" + hundred_and_one + " --by zip --into new", 2,
       "101 lists: one call takes 100 lists at most"},
      {"sort club --by zip --into \"A B\"", 2, "--into: the list name \"A B\" is not a DOS file"},
      {"sort club --by zip --into abcdefgh", 2, "the last list would be ABCDEFGH1"},
      {"sort club club --by zip", 2, "several lists are sorted into new ones: add --into NEW"},
      {"sort club", 2, "--by zip, --by name, --by city or --by class says the order"},
      {"sort club --by street", 2, "--by street: expects zip, name, city or class"},
      {"duplicates club --remove", 2, "--remove writes the lists anew: add --into NEW"},
      {"duplicates club --into x", 2, "--into goes with --remove"},
      {"zips club --min 0", 2, "--min 0: expects a number of pieces from 1 to 50000"},
      {"zips club --by zip", 2, "--by is an option of list sort"},
      {"check club --into x", 2, "--into is an option of list sort and list duplicates"},
      {"zips", 2, "expects NAME... (the lists of the mailing)"},
  };
  for (const auto& c : cases) {
    const auto outcome = run_executable("list " + c.arguments + drive());
    EXPECT_EQ(outcome.status, c.status) << c.arguments << ": " << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos)
        << c.arguments << ": " << outcome.output;
  }
  // Checked once, after all the cases have run on the same folder: a list such as NEW1 left by one
  // of them would show up here.
  EXPECT_EQ(files(), (std::vector<std::string>{"CLUB", "SHORT"}));
}

}  // namespace
