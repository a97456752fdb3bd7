/*
 * Turns the byte stream into cards, one for each successful call of next, while fill reads another
 * chunk once the last is used up. The pitch and the place in the line are members, so they carry
 * over from one card to the next.
 */
#include "render/print_stream.h"

namespace render {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::uint8_t kCondensed = 15;
constexpr std::uint8_t kNormal = 18;

double advance_inches(Pitch pitch) {
  return 1.0 / (pitch == Pitch::kCondensed ? kCondensedPitchCpi : kNormalPitchCpi);
}

}  // namespace

// A count below 1 becomes 1, since a card starts with one line and would never match a smaller
// count.
CardReader::CardReader(std::istream& in, int lines_per_card)
    : in_(in), lines_per_card_(lines_per_card < 1 ? 1 : lines_per_card), buffer_(kChunk) {}

bool CardReader::fill() {
  if (at_ < end_) return true;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  at_ = 0;
  end_ = static_cast<std::size_t>(in_.gcount());
  return end_ > 0;
}

bool CardReader::next(PrintedCard& card) {
  card.lines.clear();
  card.lines.emplace_back();
  bool anything = false;  // an ended line or a printed glyph on this card
  while (fill()) {
    const auto byte = static_cast<std::uint8_t>(buffer_[at_++]);
    // A line feed leaves x_inches_ alone: after AB in normal pitch and no CR, the next character
    // lands at 0.2 inches.
    if (byte == '\n') {
      anything = true;
      line_cut_ = false;
      if (static_cast<int>(card.lines.size()) == lines_per_card_) {
        card.number = ++cards_;
        return true;
      }
      card.lines.emplace_back();
    } else if (byte == '\r') {
      x_inches_ = 0;
    } else if (byte == kCondensed) {
      pitch_ = Pitch::kCondensed;
    } else if (byte == kNormal) {
      pitch_ = Pitch::kNormal;
    } else if (byte >= 32 && byte != 127) {
      auto& glyphs = card.lines.back().glyphs;
      // Spaces are not stored, so they do not count towards the limit. A line over it is counted
      // once, however many characters it loses.
      if (glyphs.size() == kMostGlyphsPerLine) {
        if (!line_cut_) ++lines_cut_;
        line_cut_ = true;
      } else if (byte != ' ') {
        glyphs.push_back({byte, x_inches_, pitch_});
      }
      x_inches_ += advance_inches(pitch_);
      anything = true;
    }
  }
  if (!anything) return false;
  card.number = ++cards_;
  return true;
}

}  // namespace render
