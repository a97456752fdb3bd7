// The reading rules of text files: items, number items and whole lines, read from real files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/dos.h"
#include "tests/machine/failure_recorder.h"

namespace machine_test {
namespace {

using machine::DosFile;
using machine::OpenMode;

// Checks how DosFile cuts a text file into items, numbers, whole lines and an untouched rest,
// reading bytes that were first written to a real file on drive C. open stores the bytes and opens
// them for input; read_all then repeats one reading method until FailureRecorder throws Abandoned,
// and checks that the code is 62 and that at_end agrees. A table covers the item rules, while the
// single tests mix methods on one file, where each read goes on from the place the last one left.
class ReaderTest : public ::testing::Test {
 protected:
  ReaderTest() { dos.map_drive('C', drive.path()); }

  DosFile open(const std::string& bytes) {
    drive.write("DATA.TXT", bytes);
    return dos.open({'C', "", "DATA.TXT"}, OpenMode::kInput);
  }

  // Reads with `read` until it fails; the failure must be 62 with the file at its end.
  template <class Read>
  auto read_all(DosFile& file, Read read) {
    std::vector<decltype(read())> values;
    for (;;) {
      // Taken before the read: if at_end was already true and a value still comes, the two
      // disagree about where the file ends.
      const bool was_at_end = file.at_end();
      try {
        values.push_back(read());
      } catch (const Abandoned& abandoned) {
        EXPECT_EQ(abandoned.failure.code, machine::code::kInputPastEnd);
        EXPECT_TRUE(file.at_end());
        return values;
      }
      EXPECT_FALSE(was_at_end) << "read a value at the end";
      if (values.size() > 1000) return values;  // a reader that never ends
    }
  }

  HostFolder drive;
  machine::Failures failures;
  FailureRecorder handler{failures};
  machine::Dos dos{failures};
};

struct ItemCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> items;
};

// Lets GoogleTest name a case by its description instead of printing its raw bytes.
void PrintTo(const ItemCase& c, std::ostream* out) {
  *out << c.what;
}

class ItemTest : public ReaderTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemTest, ReadsTheItems) {
  SCOPED_TRACE(GetParam().what);
  DosFile file = open(GetParam().bytes);
  EXPECT_EQ(read_all(file, [&] { return file.read_item(); }), GetParam().items);
}

// A comma followed by a line end leaves an empty item, so "A,\r\nB" gives A, empty, B, but a comma
// at the end of the file gives nothing more: "A," is only A. After a closing quote, blanks and one
// separator are passed over. The generated names carry the position in the table, so a case
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemTest,
    ::testing::Values(
        ItemCase{"commas and line ends alike", "A,B\r\nC\r\n", {"A", "B", "C"}},
        ItemCase{"empty between two commas", "A,,B", {"A", "", "B"}},
        ItemCase{"empty between a comma and the line end", "A,\r\nB", {"A", "", "B"}},
        ItemCase{"empty line is an empty item", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        ItemCase{"CR, LF and CR LF line ends", "A\rB\nC\r\nD", {"A", "B", "C", "D"}},
        ItemCase{"LF CR is two line ends", "A\n\rB", {"A", "", "B"}},
        ItemCase{"blanks before dropped, inner kept, trailing dropped",
                 "  A  B  ,   C \r\n",
                 {"A  B", "C"}},
        ItemCase{"no length limit", std::string(300, 'X') + ",Y", {std::string(300, 'X'), "Y"}},
        ItemCase{"quoted with a comma", "\"X, Y\",W\r\n", {"X, Y", "W"}},
        // An open quote ends at its line end, so the lines after it keep their own items.
        ItemCase{"an open quote ends at its line end", "\"X, Y\r\nZ\",W\r\n", {"X, Y", "Z\"", "W"}},
        ItemCase{"blanks then one comma after a quoted item", "\"Q\"  ,R", {"Q", "R"}},
        ItemCase{"text after a quoted item starts the next", "\"Q\" R,S", {"Q", "R", "S"}},
        ItemCase{"quoted keeps its blanks", "  \" P \"\r\n", {" P "}},
        ItemCase{"quoted empty", "\"\",A", {"", "A"}},
        ItemCase{"no closing quote in the last line", "A\r\n\"open, still", {"A", "open, still"}},
        ItemCase{"an open quote before an empty line", "\"open\r\n\r\nB", {"open", "", "B"}},
        ItemCase{"quote inside an unquoted item is text", "A\"B,C", {"A\"B", "C"}},
        ItemCase{"byte 26 ends the file", "A,B\x1a,C\r\n", {"A", "B"}},
        ItemCase{"a comma at the end gives no further item", "A,", {"A"}},
        ItemCase{"blanks at the end give no further item", "A,   ", {"A"}},
        ItemCase{"empty file", "", {}},
        ItemCase{"ten fields, the last empty, then the next record",
                 "1,2,3,4,5,6,7,8,9,\r\nNEXT\r\n",
                 {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "NEXT"}}),
    [](const auto& param_info) { return "Case" + std::to_string(param_info.index); });

TEST_F(ReaderTest, HeaderFileGivesItsCountAndTenLines) {
  // Nine commas make ten items, the tenth being the empty one between the last comma and the line
  // end. The line end after the count belongs to the number, or the first item would be empty.
  DosFile file = open(" 1 \r\nOFFICE,,,,,,,,,\r\n");
  EXPECT_EQ(file.read_number(), 1);
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) lines.push_back(file.read_item());
  EXPECT_EQ(lines, (std::vector<std::string>{"OFFICE", "", "", "", "", "", "", "", "", ""}));
  EXPECT_TRUE(file.at_end());
  EXPECT_TRUE(handler.codes.empty());
}

TEST_F(ReaderTest, ShortHeaderFailsAtTheFifthLine) {
  DosFile file = open(" 1 \r\nA,B,C,D\r\n");
  file.read_number();
  for (const char* expected : {"A", "B", "C", "D"}) EXPECT_EQ(file.read_item(), expected);
  // The line end after D closes that item and does not start an empty fifth.
  EXPECT_EQ(handler.failure_of([&] { file.read_item(); }), machine::code::kInputPastEnd);
}

TEST_F(ReaderTest, EmptyPlaceholderFailsAtOnce) {
  DosFile file = open("");
  EXPECT_TRUE(file.at_end());
  EXPECT_EQ(handler.failure_of([&] { file.read_number(); }), machine::code::kInputPastEnd);
  EXPECT_EQ(handler.failure_of([&] { file.read_line(); }), machine::code::kInputPastEnd);
}

TEST_F(ReaderTest, NumberItemsEndAtABlank) {
  // A blank, a comma or a line end finishes a number, and the blanks and one separator behind it
  // go with it.
  DosFile file = open(" 12 ,-3.5\r\n+7  x\r\n.5,ABC,12AB,\"42\",-\r\n 3 \r\nNEXT");
  EXPECT_EQ(file.read_number(), 12);
  EXPECT_EQ(file.read_number(), -3.5);
  EXPECT_EQ(file.read_number(), 7);
  EXPECT_EQ(file.read_item(), "x") << "the blank's text after a number starts the next item";
  EXPECT_EQ(file.read_number(), 0.5);
  EXPECT_EQ(file.read_number(), 0) << "no number at the start";
  // The digits at the start count and the letters are dropped with the item: 12AB gives 12, and
  // the next read is already at the quoted 42.
  EXPECT_EQ(file.read_number(), 12);
  EXPECT_EQ(file.read_number(), 42);
  EXPECT_EQ(file.read_number(), 0);
  EXPECT_EQ(file.read_number(), 3);
  EXPECT_EQ(file.read_line(), "NEXT") << "the blank and line end after a count are passed over";
}

TEST_F(ReaderTest, MessageFileGivesItsLinesAsTheyAre) {
  // The lines end in CR LF, CR alone, LF alone and the end of the file. Commas, quotes and blanks
  // at either end must all survive, unlike in items.
  DosFile file = open(" 1 \r\nMAIL, AT ONCE  \r\n\r\n  \"INDENTED\"\rLF\nEND");
  EXPECT_EQ(file.read_number(), 1);
  EXPECT_EQ(read_all(file, [&] { return file.read_line(); }),
            (std::vector<std::string>{"MAIL, AT ONCE  ", "", "  \"INDENTED\"", "LF", "END"}));
}

TEST_F(ReaderTest, LinesStopAtByte26) {
  // The text is split in two because B is a hex digit and would otherwise become part of the \x1a
  // escape.
  DosFile file = open(
      "A\r\n\x1a"
      "B\r\n");
  EXPECT_EQ(read_all(file, [&] { return file.read_line(); }), std::vector<std::string>{"A"});
}

// A file read whole: everything after the reads so far, every kind of line end as it stands,
// up to a byte 26; nothing, and no failure, once the end is reached.
TEST_F(ReaderTest, TheRestOfAFileComesAsItStands) {
  // Split after \x1a for the same reason: the A of AFTER is a hex digit.
  DosFile file = open(
      "HEAD\r\nA,\"B\nC\"\rD\r\n\x1a"
      "AFTER");
  EXPECT_EQ(file.read_line(), "HEAD");
  EXPECT_EQ(file.read_rest(), "A,\"B\nC\"\rD\r\n");
  EXPECT_TRUE(file.at_end());
  EXPECT_EQ(file.read_rest(), "");
}

}  // namespace
}  // namespace machine_test
