// The main menu bar and the edit submenu as data: each item's place and text, and what each
// key of its key columns does. Keys an item does not list are ignored without a sound.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "headedit/state.h"
#include "machine/key.h"

namespace headedit {

struct MenuStep {
  enum class Kind {
    kIgnore,         // nothing happens, no sound
    kBarTo,          // the bar moves to `item` of the same menu
    kOpenSubmenu,    // main item 1 stays highlighted, the submenu's item 1 gets the bar
    kBackToMainBar,  // the submenu item goes back to normal, main item 1 gets the bar
    kLoad,
    kSave,
    kLeave,
    kEdit,  // header editing with `selection`
  };
  Kind kind = Kind::kIgnore;
  int item = 0;
  EditSelection selection = EditSelection::kNone;
  constexpr bool operator==(const MenuStep&) const = default;
};

struct KeyStep {
  machine::Key key;
  MenuStep step;
};

struct MenuItem {
  int row;
  std::string_view text;
  std::array<KeyStep, 4> keys;  // the key columns of the item's row
};

struct Menu {
  int column;
  std::span<const MenuItem> items;  // items 1 to n
};

extern const Menu kMainMenu;
extern const Menu kEditSubmenu;

// What the key does on item (1 to n) of the menu.
MenuStep menu_step(const Menu& menu, int item, machine::Key key);

}  // namespace headedit
