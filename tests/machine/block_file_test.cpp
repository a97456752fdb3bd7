// The block file: 48 escaped lines, one a slot, and its refusals.
#include "machine/block.h"

#include <gtest/gtest.h>

#include <string>

namespace machine_test {
namespace {

using machine::CommonBlock;
using machine::InputError;

// Each copy gets its own line end, so a call yields exactly count slots; the default line gives
// empty ones, and a count of 0 gives empty text.
std::string lines(int count, const std::string& line = "") {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

TEST(BlockFileTest, EveryByteValueComesBackUnchanged) {
  CommonBlock block;
  // The counter is an int because a one-byte counter would wrap before reaching 256. Slot 1 thus
  // holds NUL, CR, LF and the backslash, bytes that would break a line-based file if written raw.
  for (int value = 0; value < 256; ++value) block[1] += static_cast<char>(value);
  block[2] = "C";
  block[3] = "RETURN \\ ADDRESS";
  block[47] = "\r\n";
  block[48] = "1";
  const std::string text = machine::write_block_file(block);

  CommonBlock read;
  InputError error;
  ASSERT_TRUE(machine::read_block_file(text, read, error)) << error.line << ": " << error.message;
  EXPECT_EQ(read, block);
}

TEST(BlockFileTest, WritesOneEscapedLineASlot) {
  CommonBlock block;
  block[1] = "A";
  block[3] = "a\\b\x7f\x1a~ \xe9";
  block[48] = "6";
  const std::string text = machine::write_block_file(block);
  // Slots 1 to 3 take three lines, the 44 empty ones are slots 4 to 47, and "6" is slot 48. Tilde
  // and space stay as they are, while 0x7F, 0x1A and 0xE9 become upper-case hex escapes.
  EXPECT_EQ(text, "A\n\na\\\\b\\x7F\\x1A~ \\xE9\n" + lines(44) + "6\n");
}

TEST(BlockFileTest, ReadsEitherHexCaseCrLfAndNoFinalLineEnd) {
  CommonBlock block;
  InputError error;
  // One line, 46 empty ones and "LAST" make 48, so a missing final line end still counts as a
  // complete slot. The CR before the LF is dropped, not stored in slot 1.
  ASSERT_TRUE(machine::read_block_file("\\x4a\\x4B\\\\\r\n" + lines(46) + "LAST", block, error))
      << error.message;
  EXPECT_EQ(block[1], "JK\\");
  EXPECT_EQ(block[2], "");
  EXPECT_EQ(block[48], "LAST");
}

struct Refusal {
  const char* what;
  std::string text;
  int line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.what;
}

class BlockRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(BlockRefusalTest, NamesTheLine) {
  SCOPED_TRACE(GetParam().what);
  CommonBlock block;
  block[5] = "KEPT";
  const CommonBlock before = block;
  InputError error;
  EXPECT_FALSE(machine::read_block_file(GetParam().text, block, error));
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_FALSE(error.message.empty());
  EXPECT_EQ(block, before) << "a refused file changes nothing";
}

// Too few lines are reported at the first missing one (47 gives 48), too many at the first extra
// one (49). The escape and raw-byte cases total 48 lines, for example 4 + 1 + 43, so their refusal
// cannot come from the count.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BlockRefusalTest,
    ::testing::Values(Refusal{"empty file", "", 1}, Refusal{"47 lines", lines(47), 48},
                      Refusal{"49 lines", lines(49), 49},
                      Refusal{"an empty line after line 48", lines(48) + "\n", 49},
                      Refusal{"unknown escape", lines(4) + "A\\qB\n" + lines(43), 5},
                      Refusal{"backslash at the line end", lines(6) + "A\\\n" + lines(41), 7},
                      Refusal{"one hex digit", lines(2) + "\\x4\n" + lines(45), 3},
                      Refusal{"not a hex digit", "\\xG0\n" + lines(47), 1},
                      Refusal{"capital X", "\\X41\n" + lines(47), 1},
                      Refusal{"raw tab", lines(9) + "A\tB\n" + lines(38), 10},
                      Refusal{"raw byte 233", lines(47) + "caf\xe9\n", 48},
                      Refusal{"raw CR inside a line", "A\rB\n" + lines(47), 1}),
    [](const auto& param_info) { return "Case" + std::to_string(param_info.index); });

}  // namespace
}  // namespace machine_test
