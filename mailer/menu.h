// MAILER's menu: its items, where they stand, and what each starts.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "machine/key.h"

namespace mailer {

enum class Action {
  kStartMailrun,  // MAILRUN with the item's job selector in slot 48
  kStartHeadedit,
  kStartNoteedit,
  kImportList,    // makes a mailing list from a CSV file in the data path
  kMailing,       // sorts, de-duplicates and counts the lists of a mailing
  kDataPath,      // asks for the data drive letter and directory
  kCountDisplay,  // switches the count display on and off (slot 45)
  kPrinting,      // the printing screen: where LPT1 leads, lining up, pictures of print jobs
  kLeave,         // leaves the package
};

struct MenuItem {
  int row;
  std::string_view text;  // padded to the bar's width, or as long as a longer item is
  Action action;
  std::string_view job;  // MAILRUN's job selector
};

inline constexpr int kItemColumn = 8;

// Where Up or Down takes a menu's bar: the item above or below, wrapping round at the ends.
inline std::size_t bar_after(machine::Key key, std::size_t bar, std::size_t items) {
  return key == machine::keys::kDown ? (bar + 1) % items : (bar + items - 1) % items;
}
inline constexpr int kValueColumn = 50;  // the data path and the count display switch

inline constexpr std::array<MenuItem, 14> kMenu = {{
    {4, "  PRINT TOTAL MAILER                 ", Action::kStartMailrun, "1"},
    {5, "  PRINT MODIFIED MAILER (NO STAMP)   ", Action::kStartMailrun, "2"},
    {6, "  PRINT RETURN ADDRESS AND MESSAGE   ", Action::kStartMailrun, "3"},
    {7, "  MERGE ADDRESSES ONLY               ", Action::kStartMailrun, "4"},
    {8, "  PRINT STAMP IMAGE ONLY             ", Action::kStartMailrun, "5"},
    {9, "  PRINT MAILER MESSAGE ONLY          ", Action::kStartMailrun, "6"},
    {11, "  EDIT THE HEADER                    ", Action::kStartHeadedit, ""},
    {12, "  EDIT THE CARD MESSAGE              ", Action::kStartNoteedit, ""},
    {13, "  IMPORT A MAILING LIST FROM CSV     ", Action::kImportList, ""},
    {14, "  SORT, DE-DUPLICATE AND COUNT A MAILING", Action::kMailing, ""},
    {16, "  DATA DRIVE AND DIRECTORY           ", Action::kDataPath, ""},
    {17, "  COUNT DISPLAY WHILE PRINTING       ", Action::kCountDisplay, ""},
    {18, "  PRINTER AND CARD PICTURES          ", Action::kPrinting, ""},
    {19, "  LEAVE QUILLSENDER                  ", Action::kLeave, ""},
}};

// The row of the item that takes the action.
constexpr int row_of(Action action) {
  for (const MenuItem& item : kMenu)
    if (item.action == action) return item.row;
  return 0;
}

}  // namespace mailer
