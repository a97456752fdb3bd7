// What a dot-matrix printer makes of an LPT1 byte stream: lines of glyphs at their places,
// cut into cards by line count.
#pragma once

#include <cstdint>
#include <istream>
#include <vector>

#include "render/renderer.h"

namespace render {

inline constexpr double kNormalPitchCpi = 10;  // characters to the inch
inline constexpr double kCondensedPitchCpi = 17.1;
inline constexpr double kLinesPerInch = 6;
inline constexpr int kCardColumns = 80;  // normal columns across a card

enum class Pitch { kNormal, kCondensed };

// One character printed: its byte, where its cell starts (inches from the left margin), and the
// pitch it was printed in.
struct PrintedGlyph {
  std::uint8_t byte = 0;
  double x_inches = 0;
  Pitch pitch = Pitch::kNormal;
};

struct PrintedLine {
  std::vector<PrintedGlyph> glyphs;
};

struct PrintedCard {
  int number = 0;                  // from 1
  std::vector<PrintedLine> lines;  // at most the card's line count; blank lines included
};

// Reads the stream a chunk at a time and hands out one card at a time, so that memory stays the
// size of one card whatever the length of the stream. Byte 15 switches to condensed pitch and
// byte 18 back to normal, the pitch holding across lines and cards; CR goes back to the left
// margin, LF to the next line; every other byte below 32, and 127, takes no place and prints
// nothing. A last line that was not ended and printed nothing (a closing byte 18) makes no card.
// A line keeps at most kMostGlyphsPerLine glyphs; the rest of it is cut and counted.
class CardReader {
 public:
  CardReader(std::istream& in, int lines_per_card);
  // The next card, or false when the stream has no more.
  bool next(PrintedCard& card);
  int lines_per_card() const { return lines_per_card_; }
  // The lines cut so far.
  int lines_cut() const { return lines_cut_; }

 private:
  bool fill();

  std::istream& in_;
  int lines_per_card_;
  std::vector<char> buffer_;
  std::size_t at_ = 0, end_ = 0;
  Pitch pitch_ = Pitch::kNormal;
  double x_inches_ = 0;
  int cards_ = 0;
  int lines_cut_ = 0;
  bool line_cut_ = false;  // the line being read has been cut
};

}  // namespace render
