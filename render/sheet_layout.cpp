/*
 * Computes page and card rectangles in points from sizes given in millimetres, or in lines and
 * columns. Card stock makes the page the card itself, while a sheet is cut into equal cells and
 * each card is scaled into one. The request's print offsets are not applied here.
 */
#include "render/sheet_layout.h"

#include <algorithm>

#include "render/print_stream.h"

namespace render {

Rect card_size(int lines_per_card) {
  return {0, 0, kCardColumns / kNormalPitchCpi * kPointsPerInch,
          lines_per_card / kLinesPerInch * kPointsPerInch};
}

std::array<Segment, 8> crop_marks(const Rect& card) {
  const double gap = kCropMarkGapMm * kPointsPerMm;
  const double length = kCropMarkLengthMm * kPointsPerMm;
  std::array<Segment, 8> marks{};
  std::size_t at = 0;
  // The corners go left before right and top before bottom, each giving a horizontal mark and then
  // a vertical one, which fills all eight places. With a gap of 1 mm and a length of 4 mm, a mark
  // runs from 1 to 5 mm outside its corner.
  for (const double x : {card.x, card.x + card.width}) {
    for (const double y : {card.y, card.y + card.height}) {
      const double out_x = x == card.x ? -1 : 1;
      const double out_y = y == card.y ? -1 : 1;
      marks[at++] = {x + out_x * gap, y, x + out_x * (gap + length), y};
      marks[at++] = {x, y + out_y * gap, x, y + out_y * (gap + length)};
    }
  }
  return marks;
}

Rect page_size(const RenderRequest& request) {
  if (request.sheet == nullptr) return card_size(request.lines_per_card);
  return {0, 0, request.sheet->page_width_mm * kPointsPerMm,
          request.sheet->page_height_mm * kPointsPerMm};
}

Rect card_place_on_sheet(const machine::Sheet& sheet, int lines_per_card, int index_on_page) {
  const double cell_width =
      (sheet.page_width_mm - 2 * sheet.margin_mm - (sheet.columns - 1) * sheet.gap_mm) /
      sheet.columns * kPointsPerMm;
  const double cell_height =
      (sheet.page_height_mm - 2 * sheet.margin_mm - (sheet.rows - 1) * sheet.gap_mm) / sheet.rows *
      kPointsPerMm;
  // Cells fill row by row: with 2 columns, index 3 gives column 1, row 1.
  const int column = index_on_page % sheet.columns;
  const int row = index_on_page / sheet.columns;
  const double cell_x =
      (sheet.margin_mm + column * (sheet.gap_mm)) * kPointsPerMm + column * cell_width;
  const double cell_y = (sheet.margin_mm + row * (sheet.gap_mm)) * kPointsPerMm + row * cell_height;
  const Rect card = card_size(lines_per_card);
  // The smaller ratio keeps the card's proportions and lets it touch only the tighter pair of cell
  // edges.
  const double scale = std::min(cell_width / card.width, cell_height / card.height);
  const double width = card.width * scale;
  const double height = card.height * scale;
  return {cell_x + (cell_width - width) / 2, cell_y + (cell_height - height) / 2, width, height};
}

}  // namespace render
