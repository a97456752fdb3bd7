/*
 * Breaks text lines into page rows and shows them through a window whose top row moves with the
 * scrolling keys; the window and its key line are redrawn before each key is read.
 */
#include "mailer/scrolled_rows.h"

#include <algorithm>

namespace mailer {

namespace keys = machine::keys;

void add_rows(std::vector<ShownRow>& rows, const std::string& line, machine::Colour colour) {
  for (std::string& row : rows_of(line)) rows.push_back({std::move(row), colour});
}

machine::Key show_scrolled(ListPage& page, const std::vector<ShownRow>& rows, int first_row,
                           int last_row, const std::string& then) {
  const std::size_t room = static_cast<std::size_t>(last_row - first_row + 1);
  // The largest top that still fills the window: 20 rows in a room of 15 give 5, and 0 means that
  // everything fits and nothing scrolls.
  const std::size_t last_top = rows.size() > room ? rows.size() - room : 0;
  std::size_t top = 0;
  page.machine().console().show_cursor(false);
  for (;;) {
    for (std::size_t n = 0; n < room; ++n) {
      const int row = first_row + static_cast<int>(n);
      if (top + n < rows.size())
        page.write(row, rows[top + n].colour, rows[top + n].text);
      else
        page.write(row, ListPage::kText, {});
    }
    if (last_top == 0) {
      page.key_line("ANY KEY  " + then);
      return page.machine().keyboard().wait_key();
    }
    page.key_line(
        "PGUP/PGDN  MORE   ANY OTHER KEY  " + then + "   ROWS " + std::to_string(top + 1) + "-" +
        std::to_string(std::min(rows.size(), top + room)) + " OF " + std::to_string(rows.size()));
    const machine::Key key = page.machine().keyboard().wait_key();
    if (key == keys::kPgDn) {
      top = std::min(last_top, top + room);
    } else if (key == keys::kPgUp) {
      // The sizes are unsigned, so the comparison comes first: 5 - 15 would wrap to a huge number
      // instead of stopping at 0.
      top = top > room ? top - room : 0;
    } else if (key == keys::kDown) {
      top = std::min(last_top, top + 1);
    } else if (key == keys::kUp) {
      top = top > 0 ? top - 1 : 0;
    } else {
      return key;
    }
  }
}

}  // namespace mailer
