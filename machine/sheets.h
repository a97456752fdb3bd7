// The sheets of postcards a sheet printer takes, from a small table of common sheets: what the
// printing settings, the command line and the renderer name a sheet by.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace machine {

// A sheet of postcards: the page, and a grid of cards inside its margins with a gap between
// neighbours. Sizes in millimetres; the page is as it goes through the printer.
struct Sheet {
  std::string_view name;
  std::string_view description;
  std::string_view media;  // the paper's name for a printer (PWG media name)
  double page_width_mm, page_height_mm;
  int columns, rows;
  double margin_mm;  // from every edge of the page to the grid
  double gap_mm;     // between neighbouring cards
};

inline constexpr std::array<Sheet, 4> kSheets = {{
    {"letter-2", "US Letter, 2 cards", "na_letter_8.5x11in", 215.9, 279.4, 1, 2, 12.7, 12.7},
    {"letter-4", "US Letter across, 4 cards", "na_letter_8.5x11in", 279.4, 215.9, 2, 2, 12.7, 12.7},
    {"a4-2", "A4, 2 cards", "iso_a4_210x297mm", 210, 297, 1, 2, 10, 10},
    {"a4-4", "A4 across, 4 cards", "iso_a4_210x297mm", 297, 210, 2, 2, 10, 10},
}};

const Sheet* find_sheet(std::string_view name);
// The names of the table, comma-separated, for messages.
std::string sheet_names();

inline int cards_per_sheet(const Sheet& sheet) {
  return sheet.columns * sheet.rows;
}

}  // namespace machine
