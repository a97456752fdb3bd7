#include "mailer/mailer.h"

#include <cctype>
#include <string>

#include "frame/field_entry.h"
#include "frame/program.h"
#include "frame/rules.h"
#include "frame/screen_text.h"
#include "frame/slots.h"
#include "machine/dos.h"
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
constexpr int kNoticeRow = 22;
constexpr double kExitBoxSeconds = 1;
constexpr std::string_view kCountOn = "S";

struct Mailer {
  machine::Machine& machine;
  const IsLinked& is_linked;
  std::size_t bar = 0;
  std::string chain_to;
  std::string opening_notice;    // shown once, under the first menu
  bool done_line_shown = false;  // what an item did, shown until the next key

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

  void notice(std::string_view text) {
    std::string line(text);
    line.resize(64, ' ');
    write_at(kNoticeRow, 8, kNotice, line);
    frame::sound(machine, frame::tone::kWrongKeyReview);
  }

  void clear_notice() { write_at(kNoticeRow, 8, kNormal, std::string(64, ' ')); }

  // What an item did ("IMPORTED 120 RECORDS INTO C:\CLUB"), on the notice row until the next key.
  void show_done_line(std::string_view text) {
    if (text.empty()) return;
    std::string line(text);
    line.resize(64, ' ');
    write_at(kNoticeRow, 8, kValue, line);
    done_line_shown = true;
  }

  void draw() {
    console().set_colour(kNormal.fg, kNormal.bg);
    console().cls();
    console().command("~X:S=MAILER/");
    write_values();
    write_item(bar, kHighlight);
    if (!opening_notice.empty()) write_at(kNoticeRow, 8, kNotice, opening_notice);
    opening_notice.clear();
    console().show_cursor(false);
  }

  // Up and Down move the bar, wrapping; Enter acts on the item; every other key is ignored.
  Place menu() {
    draw();
    for (;;) {
      const machine::Key key = machine.keyboard().wait_key();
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
        ask_data_path(machine, kNoticeRow);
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
  std::string opening_notice = take_or_keep_block(machine);
  if (machine.block()[frame::slot::kDriveLetter].empty())
    machine.block()[frame::slot::kDriveLetter] = "C";

  Mailer mailer{machine, is_linked, 0, {}, std::move(opening_notice)};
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
