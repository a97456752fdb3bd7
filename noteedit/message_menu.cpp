/*
 * Prepares the message flags, runs the menu and writes the exit box. Each visit to the menu draws
 * it from the common block, so the flag and data path shown are current, then moves a highlight
 * until Enter. The chosen work is not done here: the item's place is returned for the program to
 * go on at.
 */
#include "noteedit/message_menu.h"

#include <array>
#include <string_view>

#include "frame/hand_back.h"
#include "frame/rules.h"
#include "frame/slots.h"
#include "noteedit/screen_text.h"

namespace noteedit {
namespace {

namespace keys = machine::keys;
namespace slot = frame::slot;

struct MenuItem {
  int row;
  std::string_view text;
  Place action;
};

constexpr int kItemColumn = 31;
// The order here is the order in which the highlight moves, so it has to follow the rows down the
// screen.
constexpr std::array<MenuItem, 4> kItems{{
    {8, "ENTER A NEW POST CARD MESSAGE....", Place::kMessageEntry},
    {10, "LOAD MESSAGE FROM THE DISK FILES.", Place::kLoad},
    {12, "SAVE MESSAGE TO THE DISK FILE....", Place::kSave},
    {14, "RETURN TO THE MAIN POSTCARD MENU.", Place::kHandBack},
}};

constexpr std::string_view kMenuScreen = "~X:S=POSTMENU/";
constexpr std::string_view kExitBox = "~X:S=006,(7,1),(12,51),(12,15)/";
constexpr int kFlagRow = 21;
constexpr int kFlagColumn = 60;
constexpr int kDataPathRow = 23;
constexpr int kDataPathColumn = 39;

constexpr int kItemCount = static_cast<int>(kItems.size());

const MenuItem& item_at(int item) {
  return kItems[static_cast<std::size_t>(item)];
}

void write_item(machine::Console& console, int item, machine::Colour colour) {
  write_at(console, item_at(item).row, kItemColumn, colour, item_at(item).text);
}

// How far a key moves the highlight; 0 for a key the menu ignores.
int highlight_step(machine::Key key) {
  if (key == keys::kDown) return 1;
  if (key == keys::kUp) return -1;
  return 0;
}

}  // namespace

void start_up(Noteedit& program) {
  set_colour(program.machine.console(), colour::kClearing);
  frame::default_flag(program.machine.block(), slot::kMessageFlag);
  frame::default_flag(program.machine.block(), slot::kSecondMessageFlag);
}

Place message_menu(Noteedit& program) {
  machine::Console& console = program.machine.console();
  const machine::CommonBlock& block = program.machine.block();

  set_colour(console, colour::kClearing);
  console.cls();
  console.command(kMenuScreen);
  write_at(console, kDataPathRow, kDataPathColumn, colour::kDataPath, frame::data_path_text(block));
  write_at(console, kFlagRow, kFlagColumn, colour::kMessageFlag, block[slot::kMessageFlag]);

  // Comes after the screen is cleared and drawn, which would otherwise wipe what it shows.
  program.done.show(console);

  int highlighted = 0;
  write_item(console, highlighted, colour::kHighlight);
  for (;;) {
    const machine::Key key = program.machine.keyboard().wait_key();
    // Stands ahead of the tests below, so that Enter and ignored keys are reported too.
    program.done.key_came(console);
    if (key == keys::kEnter) return item_at(highlighted).action;
    const int step = highlight_step(key);
    if (step == 0) continue;  // every other key is ignored, without a tone
    // The old item gets its plain colour back before the index changes, or two items would stay
    // highlighted.
    write_item(console, highlighted, colour::kMenuItem);
    // Adding the count keeps the sum from going negative: Up from index 0 gives (0 - 1 + 4) % 4 =
    // 3, where -1 % 4 would be -1 and lie outside the array.
    highlighted = (highlighted + step + kItemCount) % kItemCount;  // round from 4 to 1 and back
    write_item(console, highlighted, colour::kHighlight);
  }
}

Place hand_back(Noteedit& program) {
  frame::write_exit_box(program.machine, kExitBox);
  return Place::kDone;
}

}  // namespace noteedit
