#include "app/terminal/colour_pairs.h"

namespace app::terminal {
namespace {

constexpr int kPcColours = 16;

// The PC colours 0-7 that make a light background, against which text turns black when eight
// colours leave it no other way to stand out.
constexpr bool is_light(int base_colour) {
  return base_colour == 2 || base_colour == 3 || base_colour == 6 || base_colour == 7;
}

CellStyle eight_colour_style(int fg, int bg) {
  int base_fg = fg & 7;
  const int base_bg = bg & 7;
  // Folding the bright halves together can make text the colour of its background; the PC
  // showed it, so pick the base colour that reads best there.
  if (base_fg == base_bg && fg != bg) base_fg = is_light(base_bg) ? 0 : 7;
  return {.pair = base_fg + 8 * base_bg, .bold = fg >= 8};
}

}  // namespace

Palette choose_palette(bool has_colours, int colours, int pairs) {
  if (!has_colours || colours < 8 || pairs < 64) return Palette::kMonochrome;
  if (colours < kPcColours || pairs < 256) return Palette::kEightColours;
  return pairs > 256 ? Palette::kFull : Palette::kExactly256Pairs;
}

PaletteSetup palette_setup(Palette palette) {
  PaletteSetup setup;
  switch (palette) {
    case Palette::kFull:
      for (int bg = 0; bg < kPcColours; ++bg)
        for (int fg = 0; fg < kPcColours; ++fg)
          setup.pairs.push_back({1 + fg + kPcColours * bg, curses_colour(fg), curses_colour(bg)});
      break;
    case Palette::kExactly256Pairs:
      for (int bg = 0; bg < kPcColours; ++bg)
        for (int fg = 0; fg < kPcColours; ++fg) {
          const int pair = (fg ^ 7) + kPcColours * bg;
          if (pair != 0) setup.pairs.push_back({pair, curses_colour(fg), curses_colour(bg)});
        }
      setup.pair_zero = PairDefinition{0, curses_colour(7), curses_colour(0)};
      break;
    case Palette::kEightColours:
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 8; ++fg)
          if (fg + 8 * bg != 0)
            setup.pairs.push_back({fg + 8 * bg, curses_colour(fg), curses_colour(bg)});
      setup.pair_zero = PairDefinition{0, curses_colour(0), curses_colour(0)};
      break;
    case Palette::kMonochrome:
      break;
  }
  return setup;
}

CellStyle cell_style(Palette palette, machine::Colour colour) {
  const int fg = colour.fg & 15;
  const int bg = colour.bg & 15;
  CellStyle style;
  switch (palette) {
    case Palette::kFull:
      style.pair = 1 + fg + kPcColours * bg;
      break;
    case Palette::kExactly256Pairs:
      style.pair = (fg ^ 7) + kPcColours * bg;
      break;
    case Palette::kEightColours:
      style = eight_colour_style(fg, bg);
      break;
    case Palette::kMonochrome:
      style.bold = fg >= 8;
      style.reverse = (bg & 7) == 7;
      break;
  }
  style.blink = colour.blinking();
  return style;
}

}  // namespace app::terminal
