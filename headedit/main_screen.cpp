/*
 * Draws the main screen and turns key presses into the place where the program goes on. start_up
 * has to run first, since main_screen builds the data path from the directory prefix set there.
 * main_screen redraws the whole screen and hands over to run_menu_bar, which asks menu_step about
 * each key and moves the highlight itself until a step names a routine. Load, save and leaving are
 * merely returned as places, whereas an edit choice calls open_header_editing and passes on the
 * place it gives.
 */
#include "headedit/main_screen.h"

#include <string_view>

#include "frame/hand_back.h"
#include "frame/rules.h"
#include "frame/slots.h"
#include "headedit/header_editing.h"
#include "headedit/menus.h"
#include "headedit/screen_text.h"

namespace headedit {
namespace {

namespace slot = frame::slot;

constexpr std::string_view kMainScreenCommand = "~X:S=HEADER/";
constexpr std::string_view kExitBox = "~X:S=006,(1,1),(6,51),(12,15)/";

// Where one flag stands on the screen; its text is read from the block's slot at each drawing, so
// a changed flag shows on the next main screen.
struct FlagPlace {
  int slot;
  int row;
  int column;
  machine::Colour colour;
};

constexpr FlagPlace kThirdFlag{slot::kThirdHeaderFlag, 23, 74, colour::kThirdFlag};
constexpr FlagPlace kReturnAddressFlag{slot::kReturnAddressFlag, 23, 37, colour::kHighlight};
constexpr FlagPlace kPermitFlag{slot::kPermitFlag, 23, 55, colour::kHighlight};
constexpr int kDataPathRow = 21;
constexpr int kDataPathColumn = 16;

void write_flag(Headedit& program, const FlagPlace& flag) {
  write_at(program.machine.console(), flag.row, flag.column, flag.colour,
           program.machine.block()[flag.slot]);
}

// Items count from 1, the array from 0. The whole text is written again, padding blanks included,
// so the colour covers the full width of the item.
void write_item(machine::Console& console, const Menu& menu, int item, machine::Colour colour) {
  const MenuItem& shown = menu.items[static_cast<std::size_t>(item - 1)];
  write_at(console, shown.row, menu.column, colour, shown.text);
}

// The bar moves over the items already drawn by the HEADER screen: the item losing it is
// written in the normal colours, the item gaining it in the highlight colours.
Place run_menu_bar(Headedit& program) {
  machine::Console& console = program.machine.console();
  // `item` counts within the menu pointed at, so a step that switches menus has to reset both
  // together.
  const Menu* menu = &kMainMenu;
  int item = 1;
  write_item(console, kMainMenu, item, colour::kHighlight);
  for (;;) {
    const machine::Key key = program.machine.keyboard().wait_key();
    program.done.key_came(console);
    const MenuStep step = menu_step(*menu, item, key);
    switch (step.kind) {
      case MenuStep::Kind::kIgnore:
        break;
      case MenuStep::Kind::kBarTo:
        // The old item must be written before `item` changes, or its highlight would stay on the
        // screen. Down on main item 4 gives item 1: row 18 turns normal, then row 9 is
        // highlighted.
        write_item(console, *menu, item, colour::kNormal);
        item = step.item;
        write_item(console, *menu, item, colour::kHighlight);
        break;
      case MenuStep::Kind::kOpenSubmenu:
        menu = &kEditSubmenu;
        item = 1;
        write_item(console, *menu, item, colour::kHighlight);
        break;
      case MenuStep::Kind::kBackToMainBar:
        write_item(console, *menu, item, colour::kNormal);
        menu = &kMainMenu;
        // Only main item 1 opens the submenu, so the bar goes back to it and needs no remembered
        // position.
        item = 1;
        write_item(console, *menu, item, colour::kHighlight);
        break;
      case MenuStep::Kind::kLoad:
        return Place::kLoad;
      case MenuStep::Kind::kSave:
        return Place::kSave;
      case MenuStep::Kind::kLeave:
        return Place::kLeave;
      case MenuStep::Kind::kEdit:
        return open_header_editing(program, step.selection);
    }
  }
}

}  // namespace

void start_up(Headedit& program) {
  machine::CommonBlock& block = program.machine.block();
  frame::default_flag(block, slot::kReturnAddressFlag);
  frame::default_flag(block, slot::kPermitFlag);
  frame::default_flag(block, slot::kThirdHeaderFlag);
  set_colour(program.machine.console(), colour::kBase);
  program.recovery.activate(frame::Handler::kLoadSide);
  // The rejected characters, quote and comma, are part of frame::kHeadeditFields, which every
  // field of this program is entered with.
  program.directory_prefix = frame::directory_prefix(block);
}

Place main_screen(Headedit& program) {
  machine::Console& console = program.machine.console();
  // A save leaves the save-side handler active when it returns here, so the load-side one is set
  // again before anything is drawn.
  program.recovery.activate(frame::Handler::kLoadSide);
  set_colour(console, colour::kBase);
  console.cls();
  console.command(kMainScreenCommand);
  write_flag(program, kThirdFlag);
  program.drive_text = frame::drive_text(program.machine.block());
  write_at(console, kDataPathRow, kDataPathColumn, colour::kBase,
           frame::data_path_text(program.drive_text, program.directory_prefix));
  write_flag(program, kReturnAddressFlag);
  write_flag(program, kPermitFlag);
  program.done.show(console);
  set_colour(console, colour::kNormal);
  return run_menu_bar(program);
}

// Draws the box and reports kDone; the next program is not started from here.
Place leave(Headedit& program) {
  frame::write_exit_box(program.machine, kExitBox);
  return Place::kDone;
}

}  // namespace headedit
