#include "mailer/mailer.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "frame/field_entry.h"
#include "frame/program.h"
#include "frame/rules.h"
#include "frame/screen_text.h"
#include "frame/slots.h"
#include "machine/dos.h"
#include "machine/keyboard.h"
#include "mailer/data_path.h"
#include "mailer/kept_settings.h"
#include "mailer/list_import_item.h"
#include "mailer/mailing_item.h"
#include "mailer/menu.h"
#include "mailer/printing_screen.h"

namespace mailer {
namespace {

using machine::LineEnd;
namespace keys = machine::keys;

enum class Place { kMenu, kPrinting, kDone };

constexpr machine::Colour kNormal{15, 1};
constexpr machine::Colour kHighlight{0, 15};
constexpr machine::Colour kValue{14, 1};
constexpr machine::Colour kNotice{15, 4};
// The notices stand in rows 21 to 23; the data path question takes rows 22 and 23.
constexpr int kNoticeTop = 21;
constexpr int kNoticeRows = 3;
constexpr int kQuestionRow = 22;
constexpr int kDoneRow = 22;  // what an item did
constexpr int kNoticeColumn = 8;
constexpr std::size_t kNoticeWidth = 64;
constexpr double kExitBoxSeconds = 1;
constexpr std::string_view kCountOn = "S";

// The text broken into rows of the notice width: at a line end, else at a blank where it can
// be; at most `rows`.
std::vector<std::string> notice_lines(std::string_view text, int rows) {
  std::vector<std::string> lines;
  while (!text.empty() && static_cast<int>(lines.size()) < rows) {
    std::size_t length = std::min({text.size(), kNoticeWidth, text.find('\n')});
    if (length < text.size() && text[length] != '\n') {
      const std::size_t blank = text.rfind(' ', kNoticeWidth);
      if (blank != std::string_view::npos && blank > 0) length = blank;
    }
    lines.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

struct Mailer {
  machine::Machine& machine;
  const IsLinked& is_linked;
  std::size_t bar = 0;
  std::string chain_to;
  std::vector<MenuNotice> opening_notices;  // shown once, under the first menu
  bool done_line_shown = false;             // what an item did, shown until the next key

  machine::Console& console() { return machine.console(); }
  machine::CommonBlock& block() { return machine.block(); }

  void write_at(int row, int column, machine::Colour colour, std::string_view text) {
    frame::write_at(console(), row, column, colour, text);
  }

  void write_item(std::size_t item, machine::Colour colour) {
    write_at(kMenu[item].row, kItemColumn, colour, kMenu[item].text);
  }

  void write_values() {
    std::string path = frame::data_path_text(block());
    path.resize(20, ' ');
    write_at(row_of(Action::kDataPath), kValueColumn, kValue, path);
    write_at(row_of(Action::kCountDisplay), kValueColumn, kValue,
             block()[frame::slot::kCountDisplay] == kCountOn ? "ON " : "OFF");
  }

  // Writes the notices from the top notice row on, each from a row of its own; one that does not
  // fit whole in the rows left is not shown, and the last notice row shows as much as fits.
  void show(const std::vector<MenuNotice>& notices) {
    int row = kNoticeTop;
    for (const MenuNotice& shown : notices) {
      const int rows_left = kNoticeTop + kNoticeRows - row;
      std::vector<std::string> lines = notice_lines(shown.text, kNoticeRows);
      if (static_cast<int>(lines.size()) > rows_left && row > kNoticeTop) continue;
      lines.resize(std::min<std::size_t>(lines.size(), static_cast<std::size_t>(rows_left)));
      for (std::string& line : lines) {
        line.resize(kNoticeWidth, ' ');
        write_at(row++, kNoticeColumn, shown.problem ? kNotice : kNormal, line);
      }
    }
  }

  void notice(std::string_view text) {
    clear_notice();
    show({{std::string(text), true}});
    frame::sound(machine, frame::tone::kWrongKeyReview);
  }

  void clear_notice() {
    for (int row = kNoticeTop; row < kNoticeTop + kNoticeRows; ++row)
      write_at(row, kNoticeColumn, kNormal, std::string(kNoticeWidth, ' '));
  }

  // What an item did ("IMPORTED 120 RECORDS INTO C:\CLUB"), on the notice row until the next key.
  void show_done_line(std::string_view text) {
    if (text.empty()) return;
    std::string line(text);
    line.resize(64, ' ');
    write_at(kDoneRow, kNoticeColumn, kValue, line);
    done_line_shown = true;
  }

  void draw() {
    console().set_colour(kNormal.fg, kNormal.bg);
    console().cls();
    console().command("~X:S=MAILER/");
    write_values();
    write_item(bar, kHighlight);
    show(opening_notices);
    opening_notices.clear();
    console().show_cursor(false);
  }

  // Up and Down move the bar, wrapping; Enter acts on the item; every other key is refused with
  // a tone, but for the key that takes away what an item did.
  Place menu() {
    draw();
    for (;;) {
      const machine::Key key = machine.keyboard().wait_key();
      const bool took_done_line = done_line_shown;
      if (done_line_shown) {
        clear_notice();
        done_line_shown = false;
      }
      if (key == keys::kUp || key == keys::kDown) {
        write_item(bar, kNormal);
        bar = bar_after(key, bar, kMenu.size());
        write_item(bar, kHighlight);
      } else if (key == keys::kEnter) {
        clear_notice();
        if (kMenu[bar].action == Action::kPrinting && machine.print_desk() != nullptr)
          return Place::kPrinting;
        if (act(kMenu[bar])) return Place::kDone;
      } else if (!took_done_line) {
        frame::sound(machine, frame::tone::kRefusedKey);
      }
    }
  }

  // Returns true when the menu is done: a program is to start or the user leaves.
  bool act(const MenuItem& item) {
    switch (item.action) {
      case Action::kStartMailrun:
        return start("MAILRUN", item.job);
      case Action::kStartHeadedit:
        return start("HEADEDIT", {});
      case Action::kStartNoteedit:
        return start("NOTEEDIT", {});
      case Action::kImportList: {
        const std::string done = import_list_page(machine);
        draw();
        show_done_line(done);
        return false;
      }
      case Action::kMailing: {
        const std::string done = mailing_page(machine);
        draw();
        show_done_line(done);
        return false;
      }
      case Action::kDataPath:
        ask_data_path(machine, kQuestionRow);
        write_values();
        return false;
      case Action::kCountDisplay:
        block()[frame::slot::kCountDisplay] =
            block()[frame::slot::kCountDisplay] == kCountOn ? "" : std::string(kCountOn);
        write_values();
        return false;
      case Action::kPrinting:
        notice("PRINTING SETTINGS ARE NOT PART OF THIS INSTALLATION");
        return false;
      case Action::kLeave:
        keep_block(machine);
        console().set_colour(7, 0);
        console().cls();
        console().show_cursor(true);
        chain_to.clear();
        return true;
    }
    return false;
  }

  bool start(std::string_view program, std::string_view job) {
    if (!is_linked(program)) {
      notice(std::string(program) + " IS NOT PART OF THIS INSTALLATION");
      return false;
    }
    if (!job.empty()) block()[frame::slot::kJobSelector] = std::string(job);
    console().show_cursor(true);
    chain_to = std::string(program);
    return true;
  }
};

}  // namespace

std::string run(machine::Machine& machine, const IsLinked& is_linked) {
  // A program coming back leaves its exit box on the display: let the user see it a moment.
  const machine::Grid blank = machine::Display().grid();
  if (machine.display().grid() != blank) machine.timer().pause(kExitBoxSeconds);
  // MAILRUN turns the PC's Caps Lock on for its selections; back at the menu it goes off, so
  // that what is typed next (a message, a header) comes out as typed: a terminal has no light
  // that would show it still on.
  machine::Keyboard& keyboard = machine.keyboard();
  keyboard.set_flags(static_cast<std::uint8_t>(keyboard.flags() & ~machine::kCapsLockBit));
  std::vector<MenuNotice> opening_notices = take_or_keep_block(machine);
  // What the printer could not do at the start is told first.
  if (machine::PrintDesk* desk = machine.print_desk())
    if (std::string printer = desk->take_start_notice(); !printer.empty())
      opening_notices.insert(opening_notices.begin(), {std::move(printer), true});
  if (machine.block()[frame::slot::kDriveLetter].empty())
    machine.block()[frame::slot::kDriveLetter] = "C";

  Mailer mailer{machine, is_linked, 0, {}, std::move(opening_notices)};
  frame::run_places(Place::kMenu, Place::kDone, [&](Place place) {
    switch (place) {
      case Place::kMenu:
        return mailer.menu();
      case Place::kPrinting:
        printing_screen(machine, *machine.print_desk());
        return Place::kMenu;
      case Place::kDone:
        break;
    }
    return Place::kDone;
  });
  return mailer.chain_to;
}

}  // namespace mailer
