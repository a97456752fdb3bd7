// Runs MAILRUN as MAILER would start it: a block with the data drive C, a header, a message and
// a job; mailing-list files in the drive folder; the expected cards kept beside the tests.
#pragma once

#include <array>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "machine/block.h"
#include "machine/colour.h"
#include "tests/support/harness.h"

namespace mailrun_test {

inline constexpr int kReturnSlot = 3;
inline constexpr int kPermitSlot = 9;
inline constexpr int kMessageSlot = 18;
inline constexpr int kReturnFlag = 13;
inline constexpr int kPermitFlag = 14;
inline constexpr int kCountDisplay = 45;
inline constexpr int kJobSelector = 48;

inline constexpr machine::Colour kYellow{14, 0};
inline constexpr machine::Colour kBrightWhite{15, 0};
inline constexpr machine::Colour kBlackOnWhite{0, 15};

inline const std::string kNormalExit = "cmd ~X:S=006,(1,1),(6,51),(12,15)/";
inline const std::string kEndExit = "cmd ~X:S=006,(1,1),(6,51),(12,22)/";
inline const std::string kReviewTone = "tone 40 10";
inline const std::string kQuestionTone = "tone 40 20";
inline const std::string kRefusedTone = "tone 37 10";
inline const std::string kErrorTone = "tone 37 50";

inline const std::array<std::string, 6> kReturnAddress{
    "ST. MARY'S PARISH", "12 CHURCH LANE", "SPRINGFIELD, IL 62701", "", "", ""};
inline const std::array<std::string, 13> kMessage{"DEAR FRIEND,",
                                                  "",
                                                  "THE SPRING FAIR IS ON SATURDAY, 3 MAY,",
                                                  "FROM TEN UNTIL FOUR.",
                                                  "",
                                                  "BRING A FRIEND!",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "  THE FAIR COMMITTEE"};
inline const std::array<std::string, 4> kPermit{"PERMIT NO. 12", "U.S. POSTAGE PAID",
                                                "SPRINGFIELD IL", "BULK RATE"};

// The block as MAILER hands it over for the job: drive C, the parish's header and message.
inline machine::CommonBlock block_for(const std::string& job) {
  machine::CommonBlock block;
  block[1] = "C";
  for (int n = 0; n < 6; ++n) block[kReturnSlot + n] = kReturnAddress[static_cast<std::size_t>(n)];
  for (int n = 0; n < 4; ++n) block[kPermitSlot + n] = kPermit[static_cast<std::size_t>(n)];
  for (int n = 0; n < 13; ++n) block[kMessageSlot + n] = kMessage[static_cast<std::size_t>(n)];
  block[kReturnFlag] = "YES";
  block[kPermitFlag] = "YES";
  block[kJobSelector] = job;
  return block;
}

// One record of a mailing list, its ten fields in the file's order.
struct Record {
  std::string last, street, first, city, state, zip, seventh, class_code, ninth, tenth;
};

inline const Record kJohn{"SMITH", "14 ELM ST", "JOHN", "SPRINGFIELD", "IL", "02134", "",
                          "A",     "",          ""};

// A mailing-list file: the record count, then each record on its line, every item quoted.
inline std::string list_file(const std::vector<Record>& records, int count = -1) {
  std::string text =
      " " + std::to_string(count < 0 ? static_cast<int>(records.size()) : count) + " \r\n";
  for (const Record& r : records) {
    const std::array<const std::string*, 10> items{&r.last,  &r.street, &r.first,   &r.city,
                                                   &r.state, &r.zip,    &r.seventh, &r.class_code,
                                                   &r.ninth, &r.tenth};
    for (std::size_t i = 0; i < items.size(); ++i)
      text += (i == 0 ? "\"" : ",\"") + *items[i] + "\"";
    text += "\r\n";
  }
  return text;
}

// One drive folder for a test, used by every run of MAILRUN that the test makes.
struct Disk : qs_test::Disk {
  Disk() : qs_test::Disk("MAILRUN") {}
  void write_list(const std::string& name, const std::vector<Record>& records) const {
    folder().write(name, list_file(records));
  }
};

// An expected card, kept as the printer's bytes in tests/mailrun/cards/NAME.prn.
inline std::string expected_card(const std::string& name) {
  std::ifstream in(std::string(QS_SOURCE_DIR) + "/tests/mailrun/cards/" + name + ".prn",
                   std::ios::binary);
  EXPECT_TRUE(in) << "no expected card " << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The printed lines (each up to and including its CR LF); a last line without CR LF counts too.
inline int printed_lines(const std::string& bytes) {
  int lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++lines;
  return lines;
}

// A member of the test lists: each has its own street, "n ELM ST", so the printed cards show
// which records were picked and in which order.
inline Record member(int n, std::string city = "SPRINGFIELD", std::string state = "IL",
                     std::string class_code = "A", std::string last = "SMITH") {
  return Record{std::move(last),
                std::to_string(n) + " ELM ST",
                "JOHN",
                std::move(city),
                std::move(state),
                "02134",
                "",
                std::move(class_code),
                "",
                ""};
}

// The street lines of the printed cards in order: "1 ELM ST", "3 ELM ST", ...
inline std::vector<std::string> streets_printed(const std::string& printer) {
  std::vector<std::string> streets;
  std::istringstream lines(printer);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t text = line.find_first_not_of(' ');
    const std::size_t end = line.find(" ELM ST");
    if (text != std::string::npos && end != std::string::npos && end > text)
      streets.push_back(line.substr(text, end + 7 - text));
  }
  return streets;
}

inline std::vector<std::string> streets(std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (const int n : numbers) out.push_back(std::to_string(n) + " ELM ST");
  return out;
}

// Keys from each job's start to its printing, with its reviews kept as they are.
inline const std::string kLoadMembers = "MEMBERS<Enter>";

inline std::string repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// The log lines from the last one equal to `from` on (the whole log when there is none).
inline std::vector<std::string> log_since_last(const qs_test::RunResult& result,
                                               const std::string& from) {
  auto start = result.log.begin();
  for (auto it = result.log.begin(); it != result.log.end(); ++it)
    if (*it == from) start = it;
  return {start, result.log.end()};
}

// Whether the lines appear in the log in this order (others may stand between them).
inline bool logged_in_order(const qs_test::RunResult& result,
                            const std::vector<std::string>& lines) {
  std::size_t next = 0;
  for (const std::string& line : result.log)
    if (next < lines.size() && line == lines[next]) ++next;
  return next == lines.size();
}

}  // namespace mailrun_test
