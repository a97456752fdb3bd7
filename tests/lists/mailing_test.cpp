// The lists of one mailing: read together, sorted by their keys, rid of duplicates, counted into
// ZIP bundles, and written anew all or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lists/bundles.h"
#include "lists/duplicates.h"
#include "lists/list_file.h"
#include "lists/mailing.h"
#include "lists/mailing_order.h"
#include "lists/stop_at_failure.h"
#include "lists/text_forms.h"
#include "tests/lists/list_disk.h"

namespace lists_test {
namespace {

using mailrun::Field;

// Built from the source folder the build passes in, so the tests find their files whatever folder
// they are started from.
const std::filesystem::path kFixtures =
    std::filesystem::path(QS_SOURCE_DIR) / "tests/lists/mailing";

// Read in binary, so that line ends arrive as they are stored. A file that cannot be opened gives
// an empty string, which then fails the comparison it was meant for.
std::string fixture(const std::string& name) {
  std::ifstream in(kFixtures / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cases below fill this by position, so the order of the members matters. It is not the order
// of the list file, where the street comes before the first name.
struct Person {
  std::string last, first, street, city, state, zip, class_code;
};

// `list` is an index into the mailing's names and `number` counts from 1 within that list. Fields
// that a Person does not have are left as a new record has them.
lists::MailingRecord record_of(const Person& p, std::size_t list = 0, int number = 1) {
  lists::MailingRecord record;
  record.fields[static_cast<std::size_t>(Field::kLastName)] = p.last;
  record.fields[static_cast<std::size_t>(Field::kFirstName)] = p.first;
  record.fields[static_cast<std::size_t>(Field::kStreet)] = p.street;
  record.fields[static_cast<std::size_t>(Field::kCity)] = p.city;
  record.fields[static_cast<std::size_t>(Field::kStateCode)] = p.state;
  record.fields[static_cast<std::size_t>(Field::kZipCode)] = p.zip;
  record.fields[static_cast<std::size_t>(Field::kClassCode)] = p.class_code;
  record.list = list;
  record.record = number;
  record.line = number + 1;
  return record;
}

// A list file of the people, as MAILRUN reads it.
std::string list_of(const std::vector<Person>& people) {
  std::vector<lists::Record> records;
  for (const Person& p : people) {
    const lists::MailingRecord r = record_of(p);
    // The reference is good until the next emplace_back, which may move the records, so the items
    // are filled before the loop goes on.
    lists::Record& items = records.emplace_back();
    for (std::size_t f = 0; f < items.size(); ++f) items[f] = lists::item_of(r.fields[f]);
  }
  return lists::list_file_text(records);
}

// The records' last and first names, in order: "SMITH ANN".
std::vector<std::string> names_in(const std::vector<const lists::MailingRecord*>& records) {
  std::vector<std::string> names;
  for (const auto* r : records)
    names.push_back(r->field(Field::kLastName) + " " + r->field(Field::kFirstName));
  return names;
}

// ---- order ----

TEST(MailingOrder, EachKeyIsStableCaseBlindAndTakesDigitsAsNumbers) {
  // The sorted orders below are pointers to this mailing's records, so it has to outlive them and
  // its records must not be moved after the sort.
  lists::Mailing mailing;
  mailing.names = {"CLUB"};
  const Person people[] = {
      {"SMITH", "ANN", "1 A ST", "BOSTON", "MA", "02115-0002", "B"},
      {"smith", "Bob", "2 A ST", "boston", "MA", "02115", "A"},
      {"ADAMS", "ZOE", "3 A ST", "Boston", "MA", "02115-0001", "A"},
      {"NOZIP", "NED", "4 A ST", "SALEM", "OR", "", "C"},
      {"JONES", "AL", "5 A ST", "SALEM", "OR", "1234", "C"},
      {"ADAMS", "ZOE", "6 A ST", "Boston", "MA", "021150001", "A"},
      {"O'BRIEN", "AMY", "7 A ST", "CHICAGO", "IL", "60601", "A"},
      {"M\x9aLLER", "HANS", "8 A ST", "NEW YORK", "NY", "10001", ""},
      {"MULLER", "HANS", "9 A ST", "NEW YORK", "NY", "10001", ""},
  };
  for (const Person& p : people) mailing.records.push_back(record_of(p));
  // Under the ZIP key "1234" counts as no ZIP code, and NOZIP stays before JONES because records
  // without one keep the mailing's order. Under the city key equal cities go by ZIP code: in
  // Boston, Bob with plain 02115 comes before ANN with 02115-0002, though ANN is first in the
  // mailing. An empty class comes before "A".
  const struct {
    lists::SortKey key;
    std::vector<std::string> order;
  } cases[] = {
      // 5 digits, then ZIP+4 (none before 0001), then names; alike in their order; none last.
      {lists::SortKey::kZip,
       {"smith Bob", "ADAMS ZOE", "ADAMS ZOE", "SMITH ANN", "M\x9aLLER HANS", "MULLER HANS",
        "O'BRIEN AMY", "NOZIP NED", "JONES AL"}},
      {lists::SortKey::kName,
       {"ADAMS ZOE", "ADAMS ZOE", "JONES AL", "M\x9aLLER HANS", "MULLER HANS", "NOZIP NED",
        "O'BRIEN AMY", "SMITH ANN", "smith Bob"}},
      {lists::SortKey::kCity,
       {"smith Bob", "ADAMS ZOE", "ADAMS ZOE", "SMITH ANN", "O'BRIEN AMY", "M\x9aLLER HANS",
        "MULLER HANS", "NOZIP NED", "JONES AL"}},
      {lists::SortKey::kClass,
       {"M\x9aLLER HANS", "MULLER HANS", "smith Bob", "ADAMS ZOE", "ADAMS ZOE", "O'BRIEN AMY",
        "SMITH ANN", "NOZIP NED", "JONES AL"}},
  };
  for (const auto& c : cases) {
    const auto order = lists::sorted(mailing, c.key);
    // The names are compared as they were typed, "smith Bob" among them, so folding for the
    // comparison must leave the records unchanged.
    EXPECT_EQ(names_in(order), c.order) << lists::sort_key_words(c.key);
  }
  // The two ADAMS ZOE records keep their order: the 3 A ST one first.
  const auto by_zip = lists::sorted(mailing, lists::SortKey::kZip);
  // "02115-0001" and "021150001" are the same key, so what decides between the two is their order
  // in the mailing.
  EXPECT_EQ(by_zip[1]->field(Field::kStreet), "3 A ST");
  EXPECT_EQ(by_zip[2]->field(Field::kStreet), "6 A ST");
  // The empty ZIP code and the one of four digits.
  EXPECT_EQ(lists::records_without_a_zip(mailing), 2);

  // Runs of digits compare by value, so "2 ELM" comes before "10 ELM" and "007" equals "7". A
  // letter decides before a later number does, so "B" comes after "A9".
  const struct {
    std::string a, b;
    int sign;
  } natural[] = {
      {"2 ELM", "10 ELM", -1}, {"007", "7", 0},      {"A2", "A10", -1},
      {"B", "A9", 1},          {"ELM", "ELM 2", -1}, {"1 ELM", "1 ELM", 0},
  };
  for (const auto& n : natural) {
    const int c = lists::compare_natural(lists::sort_form(n.a), lists::sort_form(n.b));
    // Reduces the result to -1, 0 or 1, because its sign is what counts: a result of 5 gives 1 - 0
    // = 1.
    EXPECT_EQ((c > 0) - (c < 0), n.sign) << n.a << " / " << n.b;
  }
  // In code page 437 the two bytes are an o with a circumflex and an e with an acute accent; the
  // sort form drops the accents and the lower case.
  EXPECT_EQ(lists::sort_form("C\x93t\x82"), "COTE");
}

// Four lists of 400 sorted into new ones: 500, 500, 500 and 100 records, in ZIP order across the
// lists, every record once.
TEST(MailingOrder, ListsSortedTogetherAreWrittenAnewInListsOf500) {
  ListDisk disk;
  std::vector<std::string> names;
  int n = 0;
  for (int list = 1; list <= 4; ++list) {
    std::vector<Person> people;
    // n runs on from list to list, so the names go from NAME0 to NAME1599 without a repeat. 7919
    // shares no factor with 90000, so the ZIP codes do not repeat either and come in scattered
    // order: n = 1 gives 17919 and n = 12 gives 15028. The 10000 keeps them at five digits.
    for (int r = 0; r < 400; ++r, ++n)
      people.push_back({"NAME" + std::to_string(n), "ANN", "1 ELM ST", "TOWN", "MA",
                        std::to_string(10000 + (n * 7919) % 90000), ""});
    names.push_back("CLUB" + std::to_string(list));
    disk.folder.write(names.back(), list_of(people));
  }
  lists::Mailing mailing;
  std::vector<std::string> why;
  ASSERT_EQ(lists::read_mailing(disk.dos, disk.failures, 'C', {}, names, mailing, why),
            lists::MailingProblem::kNone);
  ASSERT_EQ(mailing.records.size(), 1600u);
  EXPECT_EQ(lists::mailing_text(mailing, 'C', {}),
            "C:\\CLUB1 (400 records), C:\\CLUB2 (400 records), C:\\CLUB3 (400 records), "
            "C:\\CLUB4 (400 records)");
  std::vector<lists::ListPart> parts;
  machine::InputError error;
  // The stem is given in small letters and the lists come out as SORTED1 to SORTED4. The `false`
  // asks for new, numbered names rather than the name as it stands.
  ASSERT_TRUE(
      lists::lists_of(lists::sorted(mailing, lists::SortKey::kZip), "sorted", false, parts, error));
  std::string writing;
  lists::write_lists(disk.dos, 'C', {}, parts, writing);
  std::vector<std::string> zips;
  std::vector<std::string> seen;
  // 1600 records fill three lists of 500, and the remaining 100 make the fourth.
  for (const auto& [part, records] : std::vector<std::pair<std::string, int>>{
           {"SORTED1", 500}, {"SORTED2", 500}, {"SORTED3", 500}, {"SORTED4", 100}}) {
    const auto list = disk.read(part);
    // Stops here on a wrong count, since the loop below reads records up to the expected number.
    ASSERT_EQ(list->record_count, records) << part;
    for (int r = 1; r <= records; ++r) {
      zips.push_back(list->field(Field::kZipCode, r));
      seen.push_back(list->field(Field::kLastName, r));
    }
  }
  // The ZIP codes were gathered across the four lists, so this also checks the step from one list
  // to the next. Comparing them as text is enough because each has five digits.
  EXPECT_TRUE(std::is_sorted(zips.begin(), zips.end()));
  std::sort(seen.begin(), seen.end());
  // Once sorted, equal names would stand side by side. No such pair, together with 1600 names in
  // all, means that no record was lost or written twice.
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.size(), 1600u);
}

// ---- duplicates ----

TEST(Duplicates, TheSamePersonAndTheSameHouseholdAfterFolding) {
  // Street words and unit marks are folded, so "APT 4", "#4" and "APARTMENT 4" agree, and of a
  // ZIP+4 the first five digits count. An umlaut in small or capital form is the same person, but
  // MULLER without it is the same household and not the same person. Two records with no street
  // are no household, even with the same last name and ZIP code.
  const struct {
    Person a, b;
    bool person, household;
  } cases[] = {
      {{"ABBOTT", "RUTH", "12 ELM STREET", "", "", "02115", ""},
       {"abbott", "ruth", "12 Elm St.", "", "", "02115-1234", ""},
       true,
       true},
      {{"O'NEIL", "TOM", "9 BAY ROAD", "", "", "97401", ""},
       {"ONEIL", "TOM", "9 Bay Rd", "", "", "97401", ""},
       true,
       true},
      {{"LEE", "ANN", "5 MAIN ST APT 4", "", "", "60601", ""},
       {"LEE", "ANN", "5 Main St #4", "", "", "60601", ""},
       true,
       true},
      {{"LEE", "ANN", "5 MAIN ST APARTMENT 4", "", "", "60601", ""},
       {"LEE", "ANN", "5 MAIN ST, APT. 4", "", "", "60601", ""},
       true,
       true},
      {{"LEE", "ANN", "5 MAIN ST APT 4", "", "", "60601", ""},
       {"LEE", "ANN", "5 MAIN ST APT 5", "", "", "60601", ""},
       false,
       false},
      {{"BAKER", "JIM", "3 OAK AVENUE", "", "", "60601", ""},
       {"BAKER", "JAMES", "3 Oak Ave", "", "", "60601", ""},
       false,
       true},
      {{"M\x9aLLER", "HANS", "10 NORTH MAIN STREET", "", "", "10001", ""},
       {"MULLER", "HANS", "10 N MAIN ST", "", "", "10001", ""},
       false,
       true},
      {{"m\x81ller", "hans", "1 RING RD", "", "", "10001", ""},
       {"M\x9aLLER", "HANS", "1 RING ROAD", "", "", "10001", ""},
       true,
       true},
      {{"LEE", "ANN", "5 MAIN ST", "", "", "60601", ""},
       {"LEE", "ANN", "5 MAIN ST", "", "", "60602", ""},
       false,
       false},
      {{"LEE", "ANN", "", "", "", "60601", ""},
       {"LEE", "BOB", "", "", "", "60601", ""},
       false,
       false},
  };
  for (const auto& c : cases) {
    lists::Mailing mailing;
    mailing.names = {"CLUB"};
    mailing.records = {record_of(c.a, 0, 1), record_of(c.b, 0, 2)};
    // Two records can form one group at most, and a record with no partner forms none, so the
    // number of groups answers whether the pair is alike.
    EXPECT_EQ(lists::duplicate_groups(mailing, lists::Sameness::kPerson).size(), c.person ? 1u : 0u)
        << c.a.street << " / " << c.b.street;
    EXPECT_EQ(lists::duplicate_groups(mailing, lists::Sameness::kHousehold).size(),
              c.household ? 1u : 0u)
        << c.a.street << " / " << c.b.street;
  }
}

// Groups stand in the order of their first records, each in the mailing's order; the first of
// each is kept.
TEST(Duplicates, GroupsAcrossListsKeepTheFirstOfEach) {
  lists::Mailing mailing;
  mailing.names = {"CLUB1", "CLUB2"};
  // Both groups reach across the two lists, and the ABBOTT one has a third member. CHEN has no
  // partner and must come through untouched.
  mailing.records = {
      record_of({"BAKER", "JIM", "3 OAK AVE", "", "", "60601", ""}, 0, 1),
      record_of({"ABBOTT", "RUTH", "12 ELM ST", "", "", "02115", ""}, 0, 2),
      record_of({"CHEN", "LILY", "7 LAKE RD", "", "", "53703", ""}, 0, 3),
      record_of({"abbott", "ruth", "12 Elm Street", "", "", "02115", ""}, 1, 1),
      record_of({"BAKER", "JIM", "3 Oak Avenue", "", "", "60601", ""}, 1, 2),
      record_of({"ABBOTT", "RUTH", "12 ELM ST.", "", "", "02115", ""}, 1, 3),
  };
  // The groups hold pointers into mailing.records, so the comparisons below are by address and the
  // records must stay where they are.
  const auto groups = lists::duplicate_groups(mailing, lists::Sameness::kPerson);
  ASSERT_EQ(groups.size(), 2u);
  // BAKER's group is first because its first record is the mailing's first, although the ABBOTT
  // group is larger and comes earlier in the alphabet.
  EXPECT_EQ(groups[0], (lists::DuplicateGroup{&mailing.records[0], &mailing.records[4]}));
  EXPECT_EQ(groups[1],
            (lists::DuplicateGroup{&mailing.records[1], &mailing.records[3], &mailing.records[5]}));
  // The second member is mailing.records[3], record 1 of the second list. The text keeps the
  // letters as they are in the file and passes over the empty city and state.
  EXPECT_EQ(lists::record_text(mailing, *groups[1][1]),
            "CLUB2 record 1 (line 2): ruth abbott, 12 Elm Street, 02115");
  const auto kept = lists::without_duplicates(mailing, groups);
  // Six records less one BAKER and two ABBOTT leave three, still in the mailing's order.
  EXPECT_EQ(kept, (std::vector<const lists::MailingRecord*>{
                      &mailing.records[0], &mailing.records[1], &mailing.records[2]}));
}

// ---- bundles ----

// The fixture's ZIP codes, counted by hand: 02115 twelve times (some with ZIP+4), 02116 three,
// 02134 one, 60601 ten, 60602 nine, 94110 one, and two records without a ZIP code.
TEST(Bundles, TheReportOfAHandCountedMailing) {
  ListDisk disk;
  disk.folder.write("BUNDLES", fixture("BUNDLES"));
  lists::Mailing mailing;
  std::vector<std::string> why;
  // The list is asked for in small letters and found as BUNDLES.
  ASSERT_EQ(lists::read_mailing(disk.dos, disk.failures, 'C', {}, {"bundles"}, mailing, why),
            lists::MailingProblem::kNone);
  const auto report = lists::bundle_report(mailing);
  // 12 + 3 + 1 + 10 + 9 + 1 = 36, so the two records without a ZIP code are not among the pieces.
  EXPECT_EQ(report.pieces, 36);
  // 02115 with twelve and 60601 with ten have bundles of their own, while 60602 with nine does
  // not. That leaves 3 + 1 + 9 + 1 = 14 for the mixed ones.
  EXPECT_EQ(report.zip_bundles, 2);
  EXPECT_EQ(report.in_mixed, 14);
  std::string table;
  // The table's lines come without line ends; each gets one here to match the stored file.
  for (const std::string& line : lists::bundle_table(report, mailing)) table += line + "\n";
  EXPECT_EQ(table, fixture("bundles.txt"));
  EXPECT_EQ(lists::bundle_csv(report), fixture("bundles.csv"));
  // With bundles of 3, 02116 has one of its own.
  const auto three = lists::bundle_report(mailing, 3);
  // 02115, 02116, 60601 and 60602 reach three pieces; the single pieces of 02134 and 94110 stay
  // mixed.
  EXPECT_EQ(three.zip_bundles, 4);
  EXPECT_EQ(three.in_mixed, 2);
}

// ---- reading a mailing ----

TEST(ReadMailing, LimitsNamesAndListsThatDoNotLoadAreRefusedWithTheirReason) {
  ListDisk disk;
  disk.folder.write("GOOD", list_of({{"ABBOTT", "RUTH", "12 ELM ST", "", "", "02115", ""}}));
  // The count promises two records and the file holds one, so the reading runs out at the start of
  // the second.
  disk.folder.write("SHORT",
                    " 2 \r\n\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\",\"J\"\r\n");
  std::vector<std::string> too_many(101, "GOOD");
  // A call that cannot be used is refused with its reason alone. A list that does not load adds
  // "nothing was written", because a good list before it does not save the rest of the mailing.
  const struct {
    std::vector<std::string> names;
    lists::MailingProblem problem;
    std::vector<std::string> why;
  } cases[] = {
      {too_many, lists::MailingProblem::kUnusable, {"101 lists: one call takes 100 lists at most"}},
      {{"GOOD", "A B"},
       lists::MailingProblem::kUnusable,
       {"the list name \"A B\" is not a DOS file name of 1 to 8 characters without an extension: "
        "letters A to Z, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~"}},
      {{"GOOD", "short"},
       lists::MailingProblem::kNotLoaded,
       {"C:\\SHORT:2: INPUT PAST END - FILE FORMATION ERROR",
        "the record count says 2, but the file ends in record 2 after 0 of its ten fields",
        "nothing was written"}},
      {{"GOOD", "GONE"},
       lists::MailingProblem::kNotLoaded,
       {"C:\\GONE: FILE NOT FOUND ON DISK", "nothing was written"}},
      {{}, lists::MailingProblem::kUnusable, {"name the lists of the mailing"}},
  };
  for (const auto& c : cases) {
    lists::Mailing mailing;
    std::vector<std::string> why;
    EXPECT_EQ(lists::read_mailing(disk.dos, disk.failures, 'C', {}, c.names, mailing, why),
              c.problem)
        << c.names.size();
    EXPECT_EQ(why, c.why);
  }
  // 100 is the most one call takes. A name given again is read again, so one list of one record
  // makes 100 records here.
  std::vector<std::string> hundred(100, "GOOD");
  lists::Mailing mailing;
  std::vector<std::string> why;
  EXPECT_EQ(lists::read_mailing(disk.dos, disk.failures, 'C', {}, hundred, mailing, why),
            lists::MailingProblem::kNone);
  EXPECT_EQ(mailing.records.size(), 100u);
}

// ---- writing anew ----

TEST(WritingAnew, AllOrNothingOnAFullDiskAndTheSeriesLeftFromBefore) {
  ListDisk disk;
  disk.folder.write("CLUB", list_of({{"BAKER", "JIM", "3 OAK AVE", "", "", "60601", ""},
                                     {"ABBOTT", "RUTH", "12 ELM ST", "", "", "02115", ""}}));
  // NEW1 is the list about to be replaced; NEW2 and NEW3 stand for a longer series written
  // earlier.
  for (const char* old : {"NEW1", "NEW2", "NEW3"}) disk.folder.write(old, "an older list");
  lists::Mailing mailing;
  std::vector<std::string> why;
  ASSERT_EQ(lists::read_mailing(disk.dos, disk.failures, 'C', {}, {"CLUB"}, mailing, why),
            lists::MailingProblem::kNone);
  std::vector<lists::ListPart> parts;
  machine::InputError error;
  ASSERT_TRUE(
      lists::lists_of(lists::sorted(mailing, lists::SortKey::kZip), "new", false, parts, error));
  // Two records fit one list, so NEW1 is the one file that the steps below write.
  ASSERT_EQ(parts.size(), 1u);
  // The fault stays on drive C until it is set back to 0, so each write until then meets a full
  // disk.
  disk.dos.set_fault('C', machine::code::kDiskFull);
  std::string writing;
  try {
    // While this object lives, a failure is thrown as Stopped. It sits inside the try block, so it
    // is gone before the write that should succeed.
    lists::StopAtFailure stop(disk.failures);
    lists::write_lists(disk.dos, 'C', {}, parts, writing);
    // Reached when the write returns without a failure, which would otherwise let the test pass in
    // silence.
    ADD_FAILURE() << "a full disk took the list";
  } catch (const lists::Stopped& stopped) {
    EXPECT_EQ(stopped.failure.code, machine::code::kDiskFull);
  }
  // The failed write must leave the earlier list byte for byte as it was.
  EXPECT_EQ(disk.folder.read("NEW1"), "an older list");
  disk.dos.set_fault('C', 0);
  lists::write_lists(disk.dos, 'C', {}, parts, writing);
  // ABBOTT was second in CLUB and is first here, because 02115 comes before 60601.
  EXPECT_EQ(disk.read("NEW1")->field(Field::kLastName, 1), "ABBOTT");
  // The new series ends at NEW1, so the later numbers of the old one are named as left over.
  EXPECT_EQ(lists::series_left_over(disk.dos, 'C', {}, "new", parts),
            (std::vector<std::string>{"NEW2", "NEW3"}));

  // A stem that leaves no room for the number is refused; in place, the list keeps its name.
  EXPECT_FALSE(lists::lists_of({}, "ABCDEFGH", false, parts, error));
  // The stem has eight characters already and the number makes nine, one more than DOS takes. The
  // number is added even with no records, since an empty series still has one list.
  EXPECT_EQ(error.message.substr(0, 40), "the last list would be ABCDEFGH1, which ");
  ASSERT_TRUE(lists::lists_of({}, "CLUB", true, parts, error));
  EXPECT_EQ(parts.front().name, "CLUB");
  // No records still make a list, with a count of 0 and nothing after it.
  EXPECT_EQ(parts.front().bytes, " 0 \r\n");
}

}  // namespace
}  // namespace lists_test
