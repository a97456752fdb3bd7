// The printed cards, byte for byte: every card kind of every job, the stamp in its box, the
// layout switches and markers, and texts holding bytes that would act on the printer. The
// expected bytes of each case stand in tests/mailrun/cards/NAME.prn.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/mailrun/mailrun_run.h"

namespace {

using namespace mailrun_test;

struct CardCase {
  const char* card;  // the expected card file
  std::string job;
  std::string keys;
  Record record = kJohn;
  std::function<void(machine::CommonBlock&)> change_block = nullptr;
};

void PrintTo(const CardCase& c, std::ostream* out) {
  *out << c.card;
}

// Job 1 keeps the return address and the stamp, loads the list, prints every record, and stops.
const std::string kTotalMailer = "Y11" + kLoadMembers + "1N";

const Record kEmptyRecord{};
const Record kRecordWithControlBytes{"SMITH",
                                     "14\x0f"
                                     "ELM ST",
                                     "JOHN",
                                     "SPRINGFIELD",
                                     "IL",
                                     "02134",
                                     "",
                                     "A",
                                     "",
                                     ""};
const Record kLongName{"SMITH",
                       "14 ELM ST",
                       "BARTHOLOMEW ALEXANDER MAXIMILIAN THE THIRD",
                       "SPRINGFIELD",
                       "IL",
                       "02134",
                       "",
                       "A",
                       "",
                       ""};

const CardCase kCases[] = {
    {"total_mailer_default_stamp", "1", kTotalMailer},
    {"total_mailer_permit_stamp", "1", "Y141" + kLoadMembers + "1N"},
    {"modified_mailer_plain_header", "2", "Y1" + kLoadMembers + "1N"},
    {"no_header_switch", "1", "Y11" + kLoadMembers + "C1N"},
    {"omit_message_blank_address", "1", "<Del>11" + kLoadMembers + "B1N"},
    {"empty_fields", "1", kTotalMailer, kEmptyRecord},
    {"control_bytes_in_texts", "1", kTotalMailer, kRecordWithControlBytes,
     [](machine::CommonBlock& block) {
       block[kReturnSlot] = "ST. MARY'S\x0cPARISH";
       block[kReturnSlot + 1] = "12 CHURCH\x12LANE";
     }},
    {"addresses_only", "4", kLoadMembers + "1N"},
    {"addresses_only_long_name", "4", kLoadMembers + "1N", kLongName},
    {"address_and_message", "3", "1<Enter>Y1"},
    {"message_only", "6", "1<Enter>Y"},
    {"message_only_omitted", "6", "1<Enter><Del>"},
    {"stamp_only_two_copies", "5", "2<Enter>1"},
    {"stamp_only_empty_and_19", "5", "1<Enter>41", kJohn,
     [](machine::CommonBlock& block) {
       block[kPermitSlot] = "NINETEEN CHARACTERS";
       block[kPermitSlot + 1] = "";
       block[kPermitSlot + 2] = "X";
       block[kPermitSlot + 3] = "";
     }},
    // A header file may hold permit lines longer than the box: the card prints the first 19
    // characters of each, so the box keeps its sides and the card its 33 lines.
    {"total_mailer_long_permit_lines", "1", "Y141" + kLoadMembers + "1N", kJohn,
     [](machine::CommonBlock& block) {
       block[kPermitSlot] = "PERMIT NO. 12 SPRINGFIELD IL";
       block[kPermitSlot + 1] = "U.S. POSTAGE PAID BULK RATE";
     }},
};

class Card : public testing::TestWithParam<CardCase> {};

TEST_P(Card, PrintsTheExpectedBytes) {
  const CardCase& c = GetParam();
  Disk disk;
  disk.write_list("MEMBERS", {c.record});
  machine::CommonBlock block = block_for(c.job);
  if (c.change_block) c.change_block(block);
  const qs_test::RunResult result = disk.run(c.keys, block);
  EXPECT_EQ(result.exit_status, 0) << "the job did not end by its exit";
  EXPECT_TRUE(result.logged(kNormalExit));
  EXPECT_EQ(result.printer, expected_card(c.card));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Card, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CardCase>& param) {
                           return std::string(param.param.card);
                         });

// The line counts of the card kinds, with no switch and no marker but the job's own.
TEST(CardLengths, EachKindHasItsNumberOfLines) {
  struct Length {
    const char* card;
    int lines;
  };
  for (const Length c :
       {Length{"total_mailer_default_stamp", 33}, Length{"modified_mailer_plain_header", 33},
        Length{"no_header_switch", 44}, Length{"addresses_only", 33},
        Length{"address_and_message", 33}, Length{"message_only", 36},
        Length{"message_only_omitted", 34}, Length{"omit_message_blank_address", 26},
        Length{"stamp_only_empty_and_19", 33}})
    EXPECT_EQ(printed_lines(expected_card(c.card)), c.lines) << c.card;
}

// The stamp lines stand centred between the box sides at 100 and 120, halves going up:
// "PLACE VALID" from column 105, "U.S. POSTAGE" 105, "HERE" 109, "BEFORE MAILING" 104.
TEST(CardLayout, DefaultStampLinesStartInTheirColumns) {
  Disk disk;
  disk.write_list("MEMBERS", {kJohn});
  const qs_test::RunResult result = disk.run(kTotalMailer, block_for("1"));
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = result.printer.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(result.printer.substr(start, end - start));
  ASSERT_GE(lines.size(), 6u);
  const auto column_of = [](const std::string& line, const std::string& text) {
    std::size_t controls = 0;
    for (char c : line.substr(0, line.find(text))) controls += static_cast<unsigned char>(c) < 32;
    return static_cast<int>(line.find(text) - controls) + 1;
  };
  EXPECT_EQ(column_of(lines[1], "PLACE VALID"), 105);
  EXPECT_EQ(column_of(lines[2], "U.S. POSTAGE"), 105);
  EXPECT_EQ(column_of(lines[3], "HERE"), 109);
  EXPECT_EQ(column_of(lines[4], "BEFORE MAILING"), 104);
  EXPECT_EQ(column_of(lines[1], "|"), 100);
  EXPECT_EQ(static_cast<int>(lines[1].size()), 120);  // the closing side in column 120
}

// The width: 80 from the start, 132 for every list card of jobs 1 and 2 and every stamp-only
// card, 80 again when a list run ends at its end-of-run prompt.
TEST(CardLayout, PrinterWidthFollowsTheCards) {
  Disk disk;
  disk.write_list("MEMBERS", {kJohn, kJohn});
  const auto widths = [](const qs_test::RunResult& result) {
    return result.logged_starting("width ");
  };
  EXPECT_EQ(widths(disk.run(kTotalMailer, block_for("1"))),
            (std::vector<std::string>{"width 80", "width 132", "width 132", "width 80"}));
  EXPECT_EQ(widths(disk.run(kLoadMembers + "1N", block_for("4"))),
            (std::vector<std::string>{"width 80", "width 80"}));
  EXPECT_EQ(widths(disk.run("2<Enter>1", block_for("5"))),
            (std::vector<std::string>{"width 80", "width 132", "width 132"}));
  EXPECT_EQ(widths(disk.run("2<Enter>Y1", block_for("3"))), (std::vector<std::string>{"width 80"}));
}

}  // namespace
