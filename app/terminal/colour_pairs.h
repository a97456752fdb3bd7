// The PC's sixteen text colours as curses colour pairs, for what the terminal offers.
#pragma once

#include <optional>
#include <vector>

#include "machine/colour.h"

namespace app::terminal {

// How the terminal's colours are used.
enum class Palette {
  kFull,             // 16 colours, more than 256 pairs: one pair per PC combination, 1 to 256
  kExactly256Pairs,  // 16 colours, 256 pairs: pair 0 (not settable) carries 7 on 0
  kEightColours,     // 64 pairs: bright foregrounds by bold, bright backgrounds folded
  kMonochrome,       // no colour: bold and reverse only
};

Palette choose_palette(bool has_colours, int colours, int pairs);

// The curses (ANSI) colour of a PC colour 0-15: bits 0 and 2 change places, since the PC's 1 is
// blue where ANSI's 1 is red. The map is its own inverse.
constexpr int curses_colour(int pc_colour) {
  return (pc_colour & ~5) | ((pc_colour & 1) << 2) | ((pc_colour & 4) >> 2);
}

// A pair to set with init_pair; the colours are curses colours.
struct PairDefinition {
  int pair;
  int fg;
  int bg;
};

struct PaletteSetup {
  std::vector<PairDefinition> pairs;
  // The colours of pair 0, for assume_default_colors; nothing leaves the terminal's own.
  std::optional<PairDefinition> pair_zero;
};

PaletteSetup palette_setup(Palette palette);

// How one cell is drawn.
struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  constexpr bool operator==(const CellStyle&) const = default;
};

CellStyle cell_style(Palette palette, machine::Colour colour);

}  // namespace app::terminal
