// The rules the three programs share: the data path, the half-rounding rule and the flags.
#include "frame/rules.h"

#include <gtest/gtest.h>

#include "frame/slots.h"

namespace {

machine::CommonBlock block_with(const std::string& drive, const std::string& directory) {
  machine::CommonBlock block;
  block[frame::slot::kDriveLetter] = drive;
  block[frame::slot::kDataDirectory] = directory;
  return block;
}

TEST(DataPath, DirectoryIsFollowedByOneBackslash) {
  const machine::CommonBlock block = block_with("C", "DATA");
  EXPECT_EQ(frame::data_path_text(block), "C:\\DATA\\");
  EXPECT_EQ(frame::directory_prefix(block), "DATA\\");
  EXPECT_EQ(frame::data_file(block, "NAME.MSS").text(), "C:\\DATA\\NAME.MSS");
}

TEST(DataPath, EmptyDirectoryIsTheDrivesRoot) {
  const machine::CommonBlock block = block_with("A", "");
  EXPECT_EQ(frame::data_path_text(block), "A:\\");
  EXPECT_EQ(frame::directory_prefix(block), "");
  EXPECT_EQ(frame::data_file(block, "INTAL").text(), "A:\\INTAL");
}

// A drive slot that is not one letter names no drive; its file steps fail in the machine.
TEST(DataPath, DriveSlotOfOtherThanOneLetterNamesNoDrive) {
  EXPECT_EQ(frame::data_file(block_with("", ""), "INTAL").drive, '\0');
  EXPECT_EQ(frame::data_file(block_with("CD", ""), "INTAL").drive, '\0');
}

TEST(RoundHalfUp, HalvesGoAwayFromZero) {
  EXPECT_EQ(frame::round_half_up(2.5), 3);
  EXPECT_EQ(frame::round_half_up(3.5), 4);
  EXPECT_EQ(frame::round_half_up(0.5), 1);
  EXPECT_EQ(frame::round_half_up(-2.5), -3);
  EXPECT_EQ(frame::round_half_up(2.4999), 2);
  EXPECT_EQ(frame::round_half_up(-2.4999), -2);
  EXPECT_EQ(frame::round_half_up(7.0), 7);
}

// The one centring rule of the stamp lines: on the screens (leading blanks) and on the card (the
// column after the box side).
TEST(Centring, HalfTheDifferenceToTheAreaWithHalvesGoingUp) {
  struct Case {
    int length, lead, offset;
  };
  for (const Case c :
       {Case{19, 0, 0}, Case{18, 1, 1}, Case{17, 1, 1}, Case{16, 2, 2}, Case{15, 2, 2},
        Case{14, 3, 3}, Case{12, 4, 4}, Case{11, 4, 4}, Case{4, 8, 8}, Case{1, 9, 9},
        Case{0, 10, 10}, Case{20, 1, -1}, Case{21, 1, -1}, Case{30, 6, -6}}) {
    EXPECT_EQ(frame::centring_lead(frame::kStampWidth, c.length), c.lead) << "length " << c.length;
    EXPECT_EQ(frame::centring_offset(frame::kStampWidth, c.length), c.offset)
        << "length " << c.length;
  }
}

TEST(DefaultFlag, OnlyAnEmptyFlagBecomesNo) {
  machine::CommonBlock block;
  block[frame::slot::kReturnAddressFlag] = "YES";
  block[frame::slot::kPermitFlag] = "yes";
  frame::default_flag(block, frame::slot::kReturnAddressFlag);
  frame::default_flag(block, frame::slot::kPermitFlag);
  frame::default_flag(block, frame::slot::kThirdHeaderFlag);
  EXPECT_EQ(block[frame::slot::kReturnAddressFlag], "YES");
  EXPECT_EQ(block[frame::slot::kPermitFlag], "yes");
  EXPECT_EQ(block[frame::slot::kThirdHeaderFlag], "NO");
}

}  // namespace
