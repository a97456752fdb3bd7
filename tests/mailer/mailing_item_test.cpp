// MAILER's item "SORT, DE-DUPLICATE AND COUNT A MAILING" through the headless machine: the lists
// picked, the order asked, each group of duplicates kept or dropped, the new lists written all or
// none, the bundle report shown and the menu told what was done.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/harness.h"

namespace {

constexpr const char* kToMailing = "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>";
constexpr machine::Colour kValue{14, 1};
constexpr machine::Colour kProblem{15, 4};
constexpr machine::Colour kBar{0, 15};

std::string record(const std::string& last, const std::string& first, const std::string& street,
                   const std::string& zip) {
  return "\"" + last + "\",\"" + street + "\",\"" + first + "\",\"TOWN\",\"MA\",\"" + zip +
         "\",\"\",\"A\",\"\",\"\"\r\n";
}

std::string at(const qs_test::RunResult& result, int row, const std::string& text) {
  return result.text(row, 4, static_cast<int>(text.size()));
}

// All the rows of the page, for what may stand on any of them.
std::string page_text(const qs_test::RunResult& result) {
  std::string text;
  for (int row = 3; row <= 23; ++row) text += result.text(row, 4, 74) + "\n";
  return text;
}

class MailingItem : public ::testing::Test {
 protected:
  void SetUp() override {
    disk.folder().write("CLUB1", " 3 \r\n" + record("BAKER", "JIM", "3 OAK AVE", "60601") +
                                     record("ABBOTT", "RUTH", "12 ELM STREET", "02115") +
                                     record("NG", "LILY", "4 BAY RD", "97401"));
    disk.folder().write("CLUB2", " 2 \r\n" + record("ABBOTT", "RUTH", "12 ELM ST.", "02115") +
                                     record("CHEN", "MAY", "9 PINE ST", "02116"));
    disk.folder().write("OTHER", " 1 \r\n" + record("ZED", "ZOE", "1 ROAD", "99999"));
  }
  qs_test::RunResult run(const std::string& keys, std::vector<std::pair<char, int>> faults = {}) {
    return disk.run(kToMailing + keys, {}, std::move(faults));
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.folder().path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  qs_test::Disk disk{"MAILER"};
};

// CLUB1 and CLUB2 marked, by ZIP code, the group of RUTH ABBOTT dropped but for the first.
const std::string kClubsByZip = "<Space><Down><Space><Enter>z";

TEST_F(MailingItem, TheListsOfTheDataPathArePickedWithSpaceOrTheirNumbers) {
  // The empty file MAILRUN's list load leaves in the data path is not offered as a list.
  disk.folder().write("INTAL", "");
  const auto listed = run("");
  EXPECT_TRUE(listed.logged("cmd ~X:S=MAILING/"));
  EXPECT_EQ(at(listed, 3, "THE LISTS OF THE MAILING, IN C:\\"),
            "THE LISTS OF THE MAILING, IN C:\\");
  EXPECT_EQ(at(listed, 5, "   1  CLUB1"), "   1  CLUB1");
  EXPECT_EQ(listed.colour(5, 4), kBar);
  EXPECT_EQ(at(listed, 7, "   3  OTHER"), "   3  OTHER");
  EXPECT_EQ(at(listed, 17, "     0 MARKED"), "     0 MARKED");
  EXPECT_EQ(at(listed, 18, "LIST NUMBER"), "LIST NUMBER");
  const auto marked = run("<Space>2<Enter>");
  EXPECT_EQ(at(marked, 5, "*  1  CLUB1"), "*  1  CLUB1");
  EXPECT_EQ(at(marked, 6, "*  2  CLUB2"), "*  2  CLUB2");
  EXPECT_EQ(at(marked, 17, "     2 MARKED"), "     2 MARKED");
  const auto read = run("<Space>2<Enter><Enter>");
  EXPECT_EQ(at(read, 3, "C:\\CLUB1 (3 RECORDS), C:\\CLUB2 (2 RECORDS)"),
            "C:\\CLUB1 (3 RECORDS), C:\\CLUB2 (2 RECORDS)");
  EXPECT_EQ(at(read, 19, "SORT THE MAILING BY ZIP CODE (Z)"), "SORT THE MAILING BY ZIP CODE (Z)");
  // Enter with none marked takes the bar's list alone.
  const auto alone = run("<Down><Down><Enter>");
  EXPECT_EQ(at(alone, 3, "C:\\OTHER (1 RECORD)"), "C:\\OTHER (1 RECORD)");
}

TEST_F(MailingItem, AGroupOfDuplicatesIsShownAPageAndKeptOrDropped) {
  const auto group = run(kClubsByZip);
  EXPECT_EQ(at(group, 4, "GROUP 1 OF 1: RECORDS OF THE SAME PERSON"),
            "GROUP 1 OF 1: RECORDS OF THE SAME PERSON");
  EXPECT_EQ(at(group, 5, "FIRST  CLUB1 RECORD 2 (LINE 3): RUTH ABBOTT, 12 ELM STREET, TOWN MA"),
            "FIRST  CLUB1 RECORD 2 (LINE 3): RUTH ABBOTT, 12 ELM STREET, TOWN MA");
  EXPECT_NE(
      page_text(group).find("       CLUB2 RECORD 1 (LINE 2): RUTH ABBOTT, 12 ELM ST., TOWN MA"),
      std::string::npos)
      << page_text(group);
  EXPECT_EQ(at(group, 19, "KEEP THEM ALL (K) OR DROP ALL BUT THE FIRST (D) ?"),
            "KEEP THEM ALL (K) OR DROP ALL BUT THE FIRST (D) ?");
  const auto wrong = run(kClubsByZip + "x");
  EXPECT_TRUE(wrong.logged("tone 40 20"));

  struct Answer {
    std::string key;
    int records;
    std::string dropped;
  };
  for (const Answer& answer : {Answer{"d", 4, "NAME), 1 DUPLICATE DROPPED "},
                               Answer{"k", 5, "NAME), 0 DUPLICATES DROPPED"}}) {
    const int records = answer.records;
    std::filesystem::remove(disk.folder().path() / "BULK1");
    const auto written = run(kClubsByZip + answer.key + "bulk<Enter>");
    EXPECT_EQ(disk.folder().read("BULK1").substr(0, 4), " " + std::to_string(records) + " \r")
        << answer.key;
    EXPECT_NE(page_text(written).find(answer.dropped), std::string::npos) << page_text(written);
    EXPECT_NE(page_text(written).find("THE NEW LISTS: C:\\BULK1 (" + std::to_string(records) + ")"),
              std::string::npos)
        << page_text(written);
  }
}

TEST_F(MailingItem, TheNewListsAreInZipOrderWithTheBundleReportAndTheMenuSaysSo) {
  const auto report = run(kClubsByZip + "dbulk<Enter>");
  EXPECT_EQ(disk.folder().read("BULK1"), " 4 \r\n" +
                                             record("ABBOTT", "RUTH", "12 ELM STREET", "02115") +
                                             record("CHEN", "MAY", "9 PINE ST", "02116") +
                                             record("BAKER", "JIM", "3 OAK AVE", "60601") +
                                             record("NG", "LILY", "4 BAY RD", "97401"));
  const std::string shown = page_text(report);
  for (const char* line :
       {"4 RECORDS SORTED BY ZIP CODE (5 DIGITS, THEN ZIP+4, THEN LAST AND FIRST",
        "PREFIX  ZIP    PIECES  BUNDLE", "021                 2",
        "        02115       1  MIXED BUNDLE (FEWER THAN 10)",
        "TOTAL               4  0 IN 0 ZIP BUNDLES, 4 IN THE MIXED BUNDLE",
        "THE NEW LISTS: C:\\BULK1 (4)"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  EXPECT_EQ(report.colour(3, 4), kValue);
  // The report fits the page: nothing to scroll, so any key goes back to the menu.
  EXPECT_EQ(at(report, 23, "ANY KEY  MENU   "), "ANY KEY  MENU   ");

  std::filesystem::remove(disk.folder().path() / "BULK1");
  const auto menu = run(kClubsByZip + "dbulk<Enter> ");
  EXPECT_EQ(menu.count_logged("cmd ~X:S=MAILER/"), 2);
  EXPECT_EQ(menu.text(22, 8, 34), "WROTE 4 RECORDS INTO C:\\BULK1     ");
  EXPECT_EQ(menu.colour(14, 8), kBar);
  EXPECT_EQ(menu.text(14, 8, 40), "  SORT, DE-DUPLICATE AND COUNT A MAILING");

  // By name the same lists go in the order of the last names.
  std::filesystem::remove(disk.folder().path() / "BULK1");
  run("<Space><Down><Space><Enter>nkbulk<Enter>");
  const std::string by_name = disk.folder().read("BULK1");
  EXPECT_LT(by_name.find("\"ABBOTT\""), by_name.find("\"BAKER\""));
  EXPECT_LT(by_name.find("\"CHEN\""), by_name.find("\"NG\""));
}

// Lists of the new names are the user's: replaced only when the user says so; a name that breaks
// the rule is refused with it.
TEST_F(MailingItem, NewListsThatAreThereAreReplacedOnlyWhenTheUserSaysSo) {
  // A list that sorts after the mailing's, so that the picking stays as it is.
  disk.folder().write("ZBULK1", "an older list");
  const auto asked = run(kClubsByZip + "dzbulk<Enter>");
  EXPECT_EQ(at(asked, 19, "THE LIST ZBULK1 IS THERE ALREADY: REPLACE IT (Y/N) ?"),
            "THE LIST ZBULK1 IS THERE ALREADY: REPLACE IT (Y/N) ?");
  run(kClubsByZip + "dzbulk<Enter>n");
  EXPECT_EQ(disk.folder().read("ZBULK1"), "an older list");
  run(kClubsByZip + "dzbulk<Enter>y");
  EXPECT_TRUE(disk.folder().read("ZBULK1").starts_with(" 4 \r\n"));

  const auto bad = run(kClubsByZip + "da*b<Enter>");
  EXPECT_NE(bad.row(19).find("IS NOT A DOS FILE NAME"), std::string::npos) << bad.row(19);
  EXPECT_EQ(bad.colour(19, 4), kProblem);
  EXPECT_EQ(bad.cursor_row, 17);
}

// A full disk, or a list of the mailing that does not load, leaves everything as it was.
TEST_F(MailingItem, NothingIsWrittenWhenTheDiskIsFullOrAListDoesNotLoad) {
  const auto before = files();
  const auto full = run(kClubsByZip + "dbulk<Enter>", {{'C', 61}});
  EXPECT_EQ(at(full, 19, "C:\\BULK1 DISK FULL"), "C:\\BULK1 DISK FULL");
  EXPECT_EQ(at(full, 20, "NO LIST WAS WRITTEN; LISTS OF THOSE NAMES ARE AS THEY WERE."),
            "NO LIST WAS WRITTEN; LISTS OF THOSE NAMES ARE AS THEY WERE.");
  EXPECT_EQ(files(), before);

  disk.folder().write("CLUB2", " 3 \r\n" + record("CHEN", "MAY", "9 PINE ST", "02116"));
  const auto short_list = run("<Space><Down><Space><Enter>");
  EXPECT_EQ(at(short_list, 19, "C:\\CLUB2:2: INPUT PAST END - FILE FORMATION ERROR"),
            "C:\\CLUB2:2: INPUT PAST END - FILE FORMATION ERROR");
  EXPECT_EQ(short_list.colour(19, 4), kProblem);
  EXPECT_TRUE(short_list.logged("tone 37 50"));
  EXPECT_EQ(files(), before);
}

TEST_F(MailingItem, EscGoesBackToTheMenuAtEveryStepWithoutWriting) {
  for (const std::string& keys :
       {std::string("<Esc>"), std::string("<Space><Enter><Esc>"), kClubsByZip + "<Esc>",
        kClubsByZip + "d<Esc>", kClubsByZip + "d<Enter>"}) {
    const auto result = run(keys);
    EXPECT_EQ(result.count_logged("cmd ~X:S=MAILER/"), 2) << keys;
    EXPECT_EQ(files(), (std::vector<std::string>{"CLUB1", "CLUB2", "OTHER"})) << keys;
  }
  // No lists at all: the page says so and goes back at a key.
  qs_test::Disk empty("MAILER");
  const auto none = empty.run(std::string(kToMailing) + " ", {});
  EXPECT_EQ(none.count_logged("cmd ~X:S=MAILER/"), 2);
}

}  // namespace
