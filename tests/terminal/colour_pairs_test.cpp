/*
 * Checks how a PC foreground and background become a curses pair and attributes under each
 * palette. Most colour checks look the style's pair up in the palette's setup, so they compare the
 * colours shown and not the pair numbers. Their expected values come largely from curses_colour(),
 * which the first test pins to a written table; if that test fails, the later ones mean little.
 */
#include "app/terminal/colour_pairs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace app::terminal {
namespace {

// What the terminal paints for a style: the curses fg and bg of its pair.
std::pair<int, int> painted(const PaletteSetup& setup, const CellStyle& style) {
  // Pair 0 is kept apart from the list of pairs to set. Where a setup has no pair_zero, a style
  // that uses pair 0 finds no match below and fails the test.
  if (style.pair == 0 && setup.pair_zero) return {setup.pair_zero->fg, setup.pair_zero->bg};
  for (const auto& pair : setup.pairs)
    if (pair.pair == style.pair) return {pair.fg, pair.bg};
  ADD_FAILURE() << "pair " << style.pair << " is never set";
  // No colour has the number -1, so the caller's comparison fails as well.
  return {-1, -1};
}

// The foreground may go beyond 15: adding 16 asks for blinking text.
machine::Colour colour(int fg, int bg) {
  return {static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
}

TEST(ColourPairsTest, PcColoursMapToAnsiWithBitsZeroAndTwoSwapped) {
  // PC blue is bit 0 and red bit 2, and curses has them the other way round: 1 (001) becomes 4
  // (100), 3 (011) becomes 6 (110), 5 (101) stays. Bit 3, brightness, is kept, so 9 becomes 12.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(curses_colour(pc), expected[pc]) << pc;
    // Swapping the same two bits twice gives the number back.
    EXPECT_EQ(curses_colour(curses_colour(pc)), pc);
  }
}

TEST(ColourPairsTest, PaletteFollowsWhatTheTerminalOffers) {
  struct Case {
    bool has_colours;
    int colours, pairs;
    Palette palette;
  };
  // Both counts matter: 16 colours with only 64 pairs fall back to eight colours, and 8 colours
  // with only 16 pairs to monochrome.
  const Case cases[] = {
      {true, 256, 65536, Palette::kFull},          // tmux-256color, xterm-256color
      {true, 256, 32767, Palette::kFull},          // rxvt-unicode-256color
      {true, 16, 256, Palette::kExactly256Pairs},  // xterm-16color
      {true, 8, 64, Palette::kEightColours},       // screen, xterm, linux
      {true, 16, 64, Palette::kEightColours},     {false, 0, 0, Palette::kMonochrome},  // vt100
      {true, 8, 16, Palette::kMonochrome},
  };
  for (const auto& c : cases)
    EXPECT_EQ(choose_palette(c.has_colours, c.colours, c.pairs), c.palette)
        << c.colours << " colours, " << c.pairs << " pairs";
}

// With 16 colours, every one of the 256 PC combinations is painted exactly, each in a pair of
// its own within what the terminal has.
TEST(ColourPairsTest, SixteenColourPalettesShowEveryCombinationExactly) {
  for (Palette palette : {Palette::kFull, Palette::kExactly256Pairs}) {
    const PaletteSetup setup = palette_setup(palette);
    // With exactly 256 pairs the numbers run from 0 to 255, so 256 different pairs fit only if
    // pair 0 carries one of the combinations.
    const int limit = palette == Palette::kFull ? 256 : 255;
    std::set<int> pairs_used;
    for (int bg = 0; bg < 16; ++bg)
      for (int fg = 0; fg < 16; ++fg) {
        const CellStyle style = cell_style(palette, colour(fg, bg));
        EXPECT_EQ(painted(setup, style), std::make_pair(curses_colour(fg), curses_colour(bg)))
            << fg << " on " << bg;
        EXPECT_FALSE(style.bold || style.reverse || style.blink);
        EXPECT_LE(style.pair, limit);
        pairs_used.insert(style.pair);
      }
    // Two combinations sharing a pair would leave the set smaller than 256.
    EXPECT_EQ(pairs_used.size(), 256u);
    for (const auto& pair : setup.pairs) EXPECT_NE(pair.pair, 0) << "pair 0 cannot be set";
  }
  // Distinct backgrounds where HEADEDIT tells them apart: black on bright white, black on white.
  const PaletteSetup full = palette_setup(Palette::kFull);
  EXPECT_EQ(painted(full, cell_style(Palette::kFull, colour(0, 15))), std::make_pair(0, 15));
  EXPECT_EQ(painted(full, cell_style(Palette::kFull, colour(0, 7))), std::make_pair(0, 7));
}

TEST(ColourPairsTest, EightColoursUseBoldForBrightTextAndKeepEveryTextVisible) {
  const Palette palette = Palette::kEightColours;
  const PaletteSetup setup = palette_setup(palette);
  // Eight by eight colours make 64 combinations in 64 pairs, of which pair 0 is not for setting,
  // so at most 63 are listed.
  EXPECT_LE(setup.pairs.size(), 63u);
  for (int bg = 0; bg < 16; ++bg)
    for (int fg = 0; fg < 16; ++fg) {
      const CellStyle style = cell_style(palette, colour(fg, bg));
      const auto [shown_fg, shown_bg] = painted(setup, style);
      EXPECT_LT(style.pair, 64);
      EXPECT_EQ(style.bold, fg >= 8) << fg << " on " << bg;
      // Bright backgrounds lose their brightness, as bold lifts only the text: 15 becomes 7.
      EXPECT_EQ(shown_bg, curses_colour(bg & 7)) << fg << " on " << bg;
      // Dark grey on black (8 on 0) has the same low three bits on both sides and would come out
      // black on black. There the foreground may be any other colour, as long as it differs from
      // the background.
      if ((fg & 7) != (bg & 7)) {
        EXPECT_EQ(shown_fg, curses_colour(fg & 7)) << fg << " on " << bg;
      }
      // Text in its own background colour is invisible on the PC too, so it is left out.
      if (fg != bg) {
        EXPECT_NE(shown_fg, shown_bg) << fg << " on " << bg << " is invisible";
      }
    }
  // Yellow on blue: bold brown on blue.
  EXPECT_EQ(painted(setup, cell_style(palette, colour(14, 1))), std::make_pair(3, 4));
}

TEST(ColourPairsTest, BlinkingForegroundsBlinkInEveryPalette) {
  for (Palette palette :
       {Palette::kFull, Palette::kExactly256Pairs, Palette::kEightColours, Palette::kMonochrome}) {
    // 16 + 14 is yellow with the blink bit set.
    const CellStyle blinking = cell_style(palette, colour(16 + 14, 4));
    const CellStyle steady = cell_style(palette, colour(14, 4));
    EXPECT_TRUE(blinking.blink);
    EXPECT_FALSE(steady.blink);
    // Clearing the flag and comparing whole styles also covers the pair, bold and reverse.
    CellStyle without_blink = blinking;
    without_blink.blink = false;
    EXPECT_EQ(without_blink, steady) << "blinking changes nothing but the blink";
  }
}

TEST(ColourPairsTest, MonochromeShowsLightBarsReversedAndBrightTextBold) {
  const Palette palette = Palette::kMonochrome;
  // Without colours, a light background can only be told from a dark one by reversing the cell.
  EXPECT_TRUE(cell_style(palette, colour(0, 7)).reverse);
  EXPECT_TRUE(cell_style(palette, colour(0, 15)).reverse);
  EXPECT_FALSE(cell_style(palette, colour(15, 1)).reverse);
  EXPECT_TRUE(cell_style(palette, colour(15, 1)).bold);
  EXPECT_FALSE(cell_style(palette, colour(7, 0)).bold);
}

}  // namespace
}  // namespace app::terminal
