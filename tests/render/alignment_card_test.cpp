// The alignment card, read as the printer prints it: each of its marks stands where the section
// it names stands on a list card that MAILRUN printed.
#include "mailrun/alignment_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "render/print_stream.h"
#include "tests/printing/printing_support.h"

namespace {

std::vector<render::PrintedCard> cards_of(const std::string& bytes) {
  std::istringstream stream(bytes);
  render::CardReader reader(stream, render::kDefaultCardLines);
  std::vector<render::PrintedCard> cards;
  render::PrintedCard card;
  while (reader.next(card)) cards.push_back(card);
  return cards;
}

// Where the first glyph of the line that is the character stands, in inches; -1 when none is.
double first_x(const render::PrintedCard& card, int line, char ch) {
  for (const auto& glyph : card.lines.at(line - 1).glyphs)
    if (glyph.byte == static_cast<std::uint8_t>(ch)) return glyph.x_inches;
  return -1;
}

double last_x(const render::PrintedCard& card, int line, char ch) {
  double x = -1;
  for (const auto& glyph : card.lines.at(line - 1).glyphs)
    if (glyph.byte == static_cast<std::uint8_t>(ch)) x = glyph.x_inches;
  return x;
}

// Where the first glyph that is not a blank stands.
double text_x(const render::PrintedCard& card, int line) {
  for (const auto& glyph : card.lines.at(line - 1).glyphs)
    if (glyph.byte != ' ') return glyph.x_inches;
  return -1;
}

TEST(AlignmentCardTest, ItsMarksStandWhereAListCardsSectionsStand) {
  const auto alignment = cards_of(mailrun::alignment_card());
  ASSERT_EQ(alignment.size(), 1u) << "one card of 33 lines";
  const auto& mark = alignment[0];
  const auto printed = cards_of(printing_test::known_stream("cards-33.prn"));
  const auto& card = printed.at(0);

  // The stamp box: its rules on lines 1 and 6, its sides on lines 2 to 5, in condensed pitch.
  for (const int line : {1, 6}) {
    EXPECT_DOUBLE_EQ(first_x(mark, line, '-'), first_x(card, line, '-')) << "line " << line;
    EXPECT_DOUBLE_EQ(last_x(mark, line, '-'), last_x(card, line, '-')) << "line " << line;
  }
  for (int line = 2; line <= 5; ++line) {
    EXPECT_DOUBLE_EQ(first_x(mark, line, '|'), first_x(card, line, '|')) << "line " << line;
    EXPECT_DOUBLE_EQ(last_x(mark, line, '|'), last_x(card, line, '|')) << "line " << line;
  }
  // The return address, the message's first and last lines, the name, street and city lines.
  for (const int line : {1, 2, 3, 8, 20, 24, 26, 27})
    EXPECT_DOUBLE_EQ(text_x(mark, line), text_x(card, line)) << "line " << line;
  EXPECT_EQ(mark.lines[0].glyphs.front().pitch, render::Pitch::kCondensed);
  EXPECT_EQ(mark.lines[7].glyphs.front().pitch, render::Pitch::kNormal);

  // The corners and the middle of the sides: the left margin and normal column 80.
  const double column_80 = 79 / render::kNormalPitchCpi;
  EXPECT_DOUBLE_EQ(first_x(mark, 1, '+'), 0);
  for (const int line : {17, 33}) {
    EXPECT_DOUBLE_EQ(first_x(mark, line, '+'), 0) << "line " << line;
    EXPECT_NEAR(last_x(mark, line, '+'), column_80, 1e-9) << "line " << line;
  }
  EXPECT_NE(mailrun::alignment_card().find("+ LINE 33"), std::string::npos);
}

}  // namespace
