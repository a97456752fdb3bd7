// Rows of text longer than a page has room for, shown a window at a time: PgDn and PgUp turn a
// window's worth, Down and Up one row; any other key ends the showing and is handed back.
#pragma once

#include <string>
#include <vector>

#include "machine/colour.h"
#include "machine/key.h"
#include "mailer/list_page.h"

namespace mailer {

struct ShownRow {
  std::string text;  // code page 437
  machine::Colour colour = ListPage::kText;
};

// Each line broken into rows of the page's width, in the line's colour.
void add_rows(std::vector<ShownRow>& rows, const std::string& line, machine::Colour colour);

// Shows the rows in rows first_row to last_row of the page until a key that does not scroll,
// which it returns; when they fit, any key ends it. The key line says how to scroll when they do
// not fit, and what a key that ends the showing leads to (`then`: "MENU").
machine::Key show_scrolled(ListPage& page, const std::vector<ShownRow>& rows, int first_row,
                           int last_row, const std::string& then);

}  // namespace mailer
