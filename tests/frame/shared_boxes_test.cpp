// The shared boxes of screens 006, 003 and 004 stand where the programs' region commands take
// them from: each command draws one whole framed box and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frame/frame_program.h"

namespace {

// The command's three pairs are the region's top left and bottom right on the named screen, then
// the top left where it lands. The far corner follows from the region's size: for
// (1,1),(6,51),(12,15) the bottom is 12 + 5 = 17 and the right is 15 + 50 = 65. All four bounds
// belong to the box itself.
struct Box {
  std::string command;
  int top, left, bottom, right;  // where it lands
  machine::Colour colour;
  std::vector<std::string> words;  // what it tells the user
};

void PrintTo(const Box& box, std::ostream* out) {
  *out << box.command;
}

class SharedBox : public testing::TestWithParam<Box> {};

// A small program issues just this one command on a cleared display, so whatever stands there
// afterwards comes from it.
TEST_P(SharedBox, DrawsOneFramedBoxWhereTheCommandPutsIt) {
  const Box& box = GetParam();
  qs_test::RunRequest request;
  request.program = "BOXTEST";
  request.extra_programs.push_back({"BOXTEST", [&](machine::Machine& machine) {
                                      machine.console().set_colour(7, 0);
                                      machine.console().cls();
                                      machine.console().command(box.command);
                                      return std::string("MAILER");
                                    }});
  const qs_test::RunResult result = qs_test::run(request);
  // If the command was not logged, the checks below would only report a blank display, so the test
  // stops here.
  ASSERT_TRUE(result.logged("cmd " + box.command));
  EXPECT_EQ(result.text(box.top, box.left, 1), "┌");
  EXPECT_EQ(result.text(box.top, box.right, 1), "┐");
  EXPECT_EQ(result.text(box.bottom, box.left, 1), "└");
  EXPECT_EQ(result.text(box.bottom, box.right, 1), "┘");
  // The corners are checked above, so only the rows strictly between them must show the sides.
  for (int row = box.top + 1; row < box.bottom; ++row) {
    EXPECT_EQ(result.text(row, box.left, 1), "│") << "row " << row;
    EXPECT_EQ(result.text(row, box.right, 1), "│") << "row " << row;
  }
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int column = box.left; column <= box.right; ++column) {
      // The first wrong cell ends the test; a misplaced box would otherwise give a message for
      // cell after cell.
      ASSERT_EQ(result.colour(row, column), box.colour) << row << "," << column;
    }
  }
  // Around the box the display is as the program left it.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bool inside =
          row >= box.top && row <= box.bottom && column >= box.left && column <= box.right;
      if (!inside) {
        // Only the character is compared out here, not the colour.
        ASSERT_EQ(result.text(row, column, 1), " ") << row << "," << column;
      }
    }
  }
  std::string shown;
  // The newline keeps a match within one display row: words split over two rows are not found.
  for (int row = box.top; row <= box.bottom; ++row) shown += result.row(row) + "\n";
  for (const std::string& words : box.words) {
    EXPECT_NE(shown.find(words), std::string::npos) << words << " in\n" << shown;
  }
}

const machine::Colour kNotice = frame_test::colour(14, 1);
const machine::Colour kFault = frame_test::colour(15, 4);

// The first two cases place the same region at columns 15 and 22; the third takes rows 7 to 12 of
// the same screen.
INSTANTIATE_TEST_SUITE_P(
    AsTheProgramsPlaceThem, SharedBox,
    testing::Values(
        Box{"~X:S=006,(1,1),(6,51),(12,15)/",
            12,
            15,
            17,
            65,
            kNotice,
            {"RETURNING TO THE QUILLSENDER MENU"}},
        Box{"~X:S=006,(1,1),(6,51),(12,22)/",
            12,
            22,
            17,
            72,
            kNotice,
            {"RETURNING TO THE QUILLSENDER MENU"}},
        Box{"~X:S=006,(7,1),(12,51),(12,15)/",
            12,
            15,
            17,
            65,
            kNotice,
            {"LEAVING THE MESSAGE EDITOR", "RETURNING TO THE QUILLSENDER MENU"}},
        Box{"~X:S=006,(13,1),(23,60),(7,10)/",
            7,
            10,
            17,
            69,
            kFault,
            {"ENTER   TO TRY AGAIN", "END     TO LEAVE FOR THE QUILLSENDER MENU"}},
        Box{"~X:S=003,(1,1),(8,51),(10,15)/", 10, 15, 17, 65, kFault, {"PRINTER DOES NOT ANSWER"}},
        Box{"~X:S=004,(1,1),(8,51),(10,15)/",
            10,
            15,
            17,
            65,
            kFault,
            {"CHECK THE PRINTER", "PRESS THE SPACE BAR"}}));

}  // namespace
