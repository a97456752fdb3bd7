#include "machine/line_input.h"

#include <vector>

#include "machine/display.h"

namespace machine {
namespace {

constexpr std::uint8_t kFirstCharacter = 32;

struct Place {
  int row;
  int column;
};

// Where the character after one at `last` lands: the next column, or column 1 of the next row
// after column 80. Past the last row the display has scrolled up one row, and so has every place
// already taken.
Place next_place(Place last, std::vector<Place>& taken) {
  if (last.column < kColumns) return {last.row, last.column + 1};
  if (last.row < kRows) return {last.row + 1, 1};
  for (Place& place : taken) --place.row;
  return {kRows, 1};
}

}  // namespace

std::string line_input(Console& console, Keyboard& keyboard, LineEnd after_enter) {
  std::string line;
  std::vector<Place> places;  // where each typed character stands
  const Place start{console.cursor_row(), console.cursor_column()};
  for (;;) {
    const Key key = keyboard.wait_key();
    if (key == keys::kEnter) break;
    if (key.is_extended()) continue;
    if (key == keys::kBackspace) {
      if (line.empty()) continue;
      const Place erased = places.back();
      places.pop_back();
      line.pop_back();
      console.locate(erased.row, erased.column);
      console.print(" ");
      console.locate(erased.row, erased.column);
      continue;
    }
    if (key.code() < kFirstCharacter || line.size() >= kLongestTypedLine) continue;
    const Place place = places.empty() ? start : next_place(places.back(), places);
    places.push_back(place);
    line.push_back(static_cast<char>(key.code()));
    console.print(std::string(1, static_cast<char>(key.code())));
  }
  if (after_enter == LineEnd::kYes) console.print_line();
  return line;
}

}  // namespace machine
