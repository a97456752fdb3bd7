/*
 * Holds both menus as tables and answers what a key does on a given item. The tables carry the
 * whole navigation, wrap-around included, so menu_step is a plain lookup that keeps no state and
 * draws nothing. The caller holds the current menu and item and carries out the step it gets back.
 */
#include "headedit/menus.h"

namespace headedit {
namespace {

namespace keys = machine::keys;
using Kind = MenuStep::Kind;

constexpr MenuStep bar_to(int item) {
  return {Kind::kBarTo, item};
}
constexpr MenuStep only(Kind kind) {
  return {kind};
}
constexpr MenuStep edit(EditSelection selection) {
  return {Kind::kEdit, 0, selection};
}
// Fills the Right column of main items 2 to 4, as an item's row has four key columns; the result
// is the same as for a key the item does not list.
constexpr MenuStep kIgnored{};

// Key columns: Down, Up, Enter, Right.
constexpr std::array<MenuItem, 4> kMainItems{{
    {9,
     "  EDIT HEADER ENTRIES  >>>>>>>>>>>> ",
     {{{keys::kDown, bar_to(2)},
       {keys::kUp, bar_to(4)},
       {keys::kEnter, only(Kind::kOpenSubmenu)},
       {keys::kRight, only(Kind::kOpenSubmenu)}}}},
    {12,
     "  LOAD HEADER FROM DISK FILE        ",
     {{{keys::kDown, bar_to(3)},
       {keys::kUp, bar_to(1)},
       {keys::kEnter, only(Kind::kLoad)},
       {keys::kRight, kIgnored}}}},
    {15,
     "  SAVE HEADER TO DISK FILE          ",
     {{{keys::kDown, bar_to(4)},
       {keys::kUp, bar_to(2)},
       {keys::kEnter, only(Kind::kSave)},
       {keys::kRight, kIgnored}}}},
    {18,
     "  RETURN TO THE QUILLSENDER MENU    ",
     {{{keys::kDown, bar_to(1)},
       {keys::kUp, bar_to(3)},
       {keys::kEnter, only(Kind::kLeave)},
       {keys::kRight, kIgnored}}}},
}};

// Key columns: Down, Up, Left, Enter.
constexpr std::array<MenuItem, 3> kSubmenuItems{{
    {9,
     "      EDIT TOTAL HEADER           ",
     {{{keys::kDown, bar_to(2)},
       {keys::kUp, bar_to(3)},
       {keys::kLeft, only(Kind::kBackToMainBar)},
       {keys::kEnter, edit(EditSelection::kTotalHeader)}}}},
    {12,
     "      EDIT RETURN ADDRESS         ",
     {{{keys::kDown, bar_to(3)},
       {keys::kUp, bar_to(1)},
       {keys::kLeft, only(Kind::kBackToMainBar)},
       {keys::kEnter, edit(EditSelection::kReturnAddress)}}}},
    {15,
     "      EDIT PERMIT STAMP           ",
     {{{keys::kDown, bar_to(1)},
       {keys::kUp, bar_to(2)},
       {keys::kLeft, only(Kind::kBackToMainBar)},
       {keys::kEnter, edit(EditSelection::kPermitStamp)}}}},
}};

// Equal widths make the bar the same length on each item, so a changed text has to be padded with
// blanks to fit.
static_assert(kMainItems[0].text.size() == 36 && kMainItems[1].text.size() == 36 &&
              kMainItems[2].text.size() == 36 && kMainItems[3].text.size() == 36);
static_assert(kSubmenuItems[0].text.size() == 34 && kSubmenuItems[1].text.size() == 34 &&
              kSubmenuItems[2].text.size() == 34);

}  // namespace

// The main items, 36 wide from column 5, end at column 40, which leaves the submenu at column 43
// clear of them. Both menus only view their item arrays, which exist for the whole run.
const Menu kMainMenu{5, kMainItems};
const Menu kEditSubmenu{43, kSubmenuItems};

// `item` must lie between 1 and the menu's item count, as it is not checked. Left on main item 2
// matches no column and gives kIgnore.
MenuStep menu_step(const Menu& menu, int item, machine::Key key) {
  for (const KeyStep& column : menu.items[static_cast<std::size_t>(item - 1)].keys)
    if (column.key == key) return column.step;
  return kIgnored;
}

}  // namespace headedit
