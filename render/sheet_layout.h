// Where cards go on a page: card stock (one page the size of a card) or a sheet of postcards.
#pragma once

#include <array>

#include "machine/sheets.h"
#include "render/print_stream.h"

namespace render {

inline constexpr double kPointsPerInch = 72;
inline constexpr double kPointsPerMm = kPointsPerInch / 25.4;

// A printed line's band on a card: six lines to the inch, the baseline low in it, room above for
// capitals and below for descenders.
inline constexpr double kLinePoints = kPointsPerInch / kLinesPerInch;
inline constexpr double kBaselinePoints = 0.77 * kLinePoints;
// Condensed glyphs are normal ones squeezed across.
inline constexpr double kCondensedSqueeze = kNormalPitchCpi / kCondensedPitchCpi;

struct Rect {
  double x, y, width, height;  // points
};

// A card of that many lines: 80 normal columns wide, six lines to the inch.
Rect card_size(int lines_per_card);
// The page the request's cards go on: a card of card stock, or the sheet.
Rect page_size(const RenderRequest& request);

// The crop marks at a card's corners on a sheet: hairlines a little way out from the corner.
inline constexpr double kCropMarkGapMm = 1;
inline constexpr double kCropMarkLengthMm = 4;
inline constexpr double kHairlinePoints = 0.25;
struct Segment {
  double x1, y1, x2, y2;  // points
};
// The crop marks of a card on a sheet: two short lines pointing at each corner, outside it.
std::array<Segment, 8> crop_marks(const Rect& card);

// The perforation along the bottom edge of card stock: a faint gray dashed line.
inline constexpr double kPerforationGray = 0.8;

// Where the nth card (from 0) of a page of the sheet goes: the card scaled to fit its cell,
// centred in it.
Rect card_place_on_sheet(const machine::Sheet& sheet, int lines_per_card, int index_on_page);

}  // namespace render
