// The screen dump format of the contract.
#include "machine/screen_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/screen_library.h"

namespace {

std::vector<std::string> lines_of(const std::string& dump) {
  std::vector<std::string> lines;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ScreenDump, ABlankDisplay) {
  machine::Display display;
  std::string expected;
  for (int r = 0; r < 25; ++r) expected += std::string(80, ' ') + "\n";
  expected += "--\n";
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) expected += "70";
    expected += "\n";
  }
  expected += "cursor 1 1 on\n";
  EXPECT_EQ(machine::screen_dump(display), expected);
}

TEST(ScreenDump, GlyphsColoursAndCursor) {
  machine::Display display;
  display.at(1, 1) = {0xC9, {15, 1}};  // ╔
  display.at(1, 2) = {'A', {14, 0}};
  display.at(1, 3) = {0x00, {0, 7}};   // byte 0 is shown as a blank
  display.at(1, 4) = {0x03, {16, 4}};  // ♥, black blinking on red
  display.at(1, 5) = {0xFF, {31, 15}};
  display.at(2, 80) = {0xB0, {7, 0}};  // ░ in the last column
  display.at(25, 79) = {'z', {10, 2}};
  display.set_cursor(7, 33);
  display.set_cursor_visible(false);

  const auto lines = lines_of(machine::screen_dump(display));
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0], "╔A ♥\u00A0" + std::string(75, ' '));
  EXPECT_EQ(lines[1], std::string(79, ' ') + "░");
  EXPECT_EQ(lines[24], std::string(78, ' ') + "z ");  // trailing blanks are kept
  EXPECT_EQ(lines[25], "--");
  EXPECT_EQ(lines[26].size(), 160u);
  EXPECT_EQ(lines[26].substr(0, 10), "F1E007G4VF");
  std::string rest;
  for (int i = 0; i < 75; ++i) rest += "70";
  EXPECT_EQ(lines[26].substr(10), rest);
  EXPECT_EQ(lines[50].substr(156), "A270");
  EXPECT_EQ(lines[51], "cursor 7 33 off");
  // Every line, the last included, ends with a line feed.
  const std::string dump = machine::screen_dump(display);
  EXPECT_EQ(dump.back(), '\n');
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 52);
}

TEST(ScreenDump, EveryByteHasItsCodePage437Glyph) {
  machine::Display display;
  for (int b = 0; b < 256; ++b)
    display.at(1 + b / 80, 1 + b % 80) = {static_cast<std::uint8_t>(b), {7, 0}};
  const auto lines = lines_of(machine::screen_dump(display));
  EXPECT_EQ(lines[0].substr(0, 1 + 3 + 3), " ☺☻");
  // Row 2 holds bytes 80 to 159: column 1 is 'P' (80), column 48 is ⌂ (127), column 49 Ç (128).
  EXPECT_EQ(lines[1].substr(0, 1), "P");
  EXPECT_EQ(lines[1].substr(47, 3), "⌂");  // 127
  EXPECT_EQ(lines[1].substr(50, 2), "Ç");
}

TEST(ScreenDump, TheTestCard) {
  machine::Display display;
  display.set_grid(*machine::find_library_screen("TESTCARD")->cells);
  const auto lines = lines_of(machine::screen_dump(display));
  EXPECT_EQ(lines[0].substr(0, 3 * 2 + 9), "╔═ MACHINE ");
  EXPECT_EQ(lines[26].substr(0, 4), "F1F1");
  EXPECT_EQ(lines[26 + 3].substr(2 * 8, 2 * 8), "F0F0F0F0F1F1F1F1");  // the first colour bars
  EXPECT_EQ(lines[26 + 18].substr(2 * 3, 4), "U4U4");                 // blinking yellow on red
}

}  // namespace
