#include "render/sheet_layout.h"

#include <algorithm>

#include "render/print_stream.h"

namespace render {

Rect card_size(int lines_per_card) {
  return {0, 0, kCardColumns / kNormalPitchCpi * kPointsPerInch,
          lines_per_card / kLinesPerInch * kPointsPerInch};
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
  const int column = index_on_page % sheet.columns;
  const int row = index_on_page / sheet.columns;
  const double cell_x =
      (sheet.margin_mm + column * (sheet.gap_mm)) * kPointsPerMm + column * cell_width;
  const double cell_y = (sheet.margin_mm + row * (sheet.gap_mm)) * kPointsPerMm + row * cell_height;
  const Rect card = card_size(lines_per_card);
  const double scale = std::min(cell_width / card.width, cell_height / card.height);
  const double width = card.width * scale;
  const double height = card.height * scale;
  return {cell_x + (cell_width - width) / 2, cell_y + (cell_height - height) / 2, width, height};
}

}  // namespace render
