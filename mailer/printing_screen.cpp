#include "mailer/printing_screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/field_entry.h"
#include "frame/rules.h"
#include "frame/screen_text.h"
#include "frame/slots.h"
#include "machine/keyboard.h"
#include "machine/number_form.h"
#include "machine/number_reading.h"
#include "mailer/list_page.h"
#include "mailer/menu.h"
#include "mailer/printing_items.h"

namespace mailer {
namespace {

namespace keys = machine::keys;
using machine::PrintSettings;
using machine::SinkKind;

constexpr machine::Colour kNormal{15, 1};
constexpr machine::Colour kHighlight{0, 15};
constexpr machine::Colour kValue{14, 1};
constexpr machine::Colour kNotice{15, 4};

// Esc leaves a question with nothing changed.
const frame::FieldSettings kPrintingFields{"", {keys::kEsc}};
constexpr int kNameLength = 60;
constexpr int kNumberLength = 6;

// The cards of a print job are cut by their line count: 33, or 36 for the message-only job.
constexpr int kCardLines = 33;
constexpr int kMessageOnlyCardLines = 36;
constexpr std::string_view kMessageOnlyJob = "6";
constexpr int kMostCardLines = 200;

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The text cut at the width, a long name showing its end.
std::string cut_to(std::string_view text, std::size_t width) {
  return text.size() > width ? "..." + std::string(text.substr(text.size() - width + 3))
                             : std::string(text);
}

// The text in a value's columns: cut at the width, blanks after.
std::string value_text(std::string_view text) {
  std::string out = cut_to(text, kPrintingValueWidth);
  out.resize(kPrintingValueWidth, ' ');
  return out;
}

// Each printer LPT1 can lead to, by the number the printer item picks it with: how the screen
// names it, and the question for its name.
struct PrinterKind {
  SinkKind kind;
  char key;
  std::string_view shown;
  std::string_view question;
};
constexpr std::array<PrinterKind, 3> kPrinterKinds = {{
    {SinkKind::kFile, '1', "PRINTER FILE",
     "PRINTER FILE, A FULL PATH (ENTER ALONE: PRINTOUT.TXT IN THE DATA FOLDER) ?"},
    {SinkKind::kQueue, '2', "CUPS QUEUE, RAW", "CUPS QUEUE, ITS NAME OR NUMBER ?"},
    {SinkKind::kDevice, '3', "PRINTER DEVICE NODE", "PRINTER DEVICE NODE, SUCH AS /dev/usb/lp0 ?"},
}};
constexpr std::string_view kKindQuestion =
    "PRINTER: 1 PRINTER FILE   2 CUPS QUEUE   3 DEVICE NODE   (ESC KEEPS IT) ?";
// The queues of the scheduler are listed on the notice rows above the question.
constexpr int kQueueQuestionRow = kPrintingNoticeBottom - 1;
// Every queue, for the card printer; or those with a driver, for the sheets.
enum class QueuesListed { kAll, kWithADriver };
constexpr std::string_view kSheetQueueQuestion = "CUPS QUEUE FOR THE SHEETS, ITS NAME OR NUMBER";
constexpr std::string_view kSheetsNotSent = "THE SHEETS WERE NOT SENT:";

std::size_t kind_index(SinkKind kind) {
  std::size_t at = 0;
  while (at + 1 < kPrinterKinds.size() && kPrinterKinds[at].kind != kind) ++at;
  return at;
}

const PrinterKind& printer_kind(SinkKind kind) {
  return kPrinterKinds[kind_index(kind)];
}

// A host's name (a printer file, a device node, a queue) is taken as it is typed: the PC's Caps
// Lock, turned on with F12, would make /dev/usb/lp0 of /DEV/USB/LP0. Its state is put back when
// the question is answered.
class LettersAsTyped {
 public:
  explicit LettersAsTyped(machine::Keyboard& keyboard)
      : keyboard_(keyboard), caps_lock_(keyboard.flags() & machine::kCapsLockBit) {
    keyboard_.set_flags(static_cast<std::uint8_t>(keyboard_.flags() & ~machine::kCapsLockBit));
  }
  ~LettersAsTyped() {
    keyboard_.set_flags(
        static_cast<std::uint8_t>((keyboard_.flags() & ~machine::kCapsLockBit) | caps_lock_));
  }
  LettersAsTyped(const LettersAsTyped&) = delete;
  LettersAsTyped& operator=(const LettersAsTyped&) = delete;

 private:
  machine::Keyboard& keyboard_;
  std::uint8_t caps_lock_;
};

struct PrintingScreen {
  machine::Machine& machine;
  machine::PrintDesk& desk;
  std::size_t bar = 0;

  machine::Console& console() { return machine.console(); }

  void write_at(int row, int column, machine::Colour colour, std::string_view text) {
    frame::write_at(console(), row, column, colour, text);
  }

  static int row_of(PrintingAction action) {
    return std::find_if(kPrintingItems.begin(), kPrintingItems.end(),
                        [&](const PrintingItem& item) { return item.action == action; })
        ->row;
  }

  void write_item(std::size_t item, machine::Colour colour) {
    write_at(kPrintingItems[item].row, kItemColumn, colour, kPrintingItems[item].text);
  }

  std::string sheet_text(const std::string& name) const {
    if (name.empty()) return "CARD STOCK";
    for (const auto& sheet : desk.sheets())
      if (sheet.name == name) return upper(sheet.description);
    return upper(name);
  }

  void write_values() {
    const PrintSettings settings = desk.settings();
    const auto value = [&](PrintingAction action, std::string_view text) {
      write_at(row_of(action), kPrintingValueColumn, kValue, value_text(text));
    };
    value(PrintingAction::kPrinterKind, printer_kind(settings.sink).shown);
    value(PrintingAction::kPrinterName, settings.sink == SinkKind::kFile && settings.target.empty()
                                            ? "PRINTOUT.TXT (DATA FOLDER)"
                                            : settings.target);
    value(PrintingAction::kSheet, sheet_text(settings.sheet));
    value(PrintingAction::kOffsetAcross, machine::number_form(settings.offset_x_mm));
    value(PrintingAction::kOffsetDown, machine::number_form(settings.offset_y_mm));
  }

  void clear_notices() {
    for (int row = kPrintingNoticeTop; row <= kPrintingNoticeBottom; ++row)
      write_at(row, kPrintingNoticeColumn, kNormal, std::string(kPrintingNoticeWidth, ' '));
  }

  // Writes the text from the row on, broken into rows of the notice width at blanks, as MAILER's
  // pages break theirs, down to the last row; returns the row after it.
  int say(int row, machine::Colour colour, std::string_view text,
          int last_row = kPrintingNoticeBottom) {
    for (std::string& line : rows_of(std::string(text), kPrintingNoticeWidth)) {
      if (row > last_row) break;
      line.resize(kPrintingNoticeWidth, ' ');
      write_at(row++, kPrintingNoticeColumn, colour, line);
    }
    return row;
  }

  void refuse(std::string_view what, std::string_view why) {
    const int row = say(kPrintingNoticeTop, kNotice, what);
    say(row, kNotice, why);
    frame::sound(machine, frame::tone::kWrongKeyReview);
  }

  // Asks the question on the row (the first notice row unless told) and takes the answer on the
  // next; nothing when the user leaves it with Esc.
  std::optional<std::string> ask(std::string_view question, int length,
                                 int row = kPrintingNoticeTop) {
    say(row, kNormal, question);
    const auto answer =
        frame::field_entry(machine, kPrintingFields, row + 1, kPrintingNoticeColumn, length);
    console().show_cursor(false);
    if (answer.is_command()) return std::nullopt;
    return answer.text;
  }

  // Y or y, N or n at the row; any other key is answered with a tone.
  bool yes_to(int row, std::string_view question) {
    say(row, kNormal, question);
    for (;;) {
      const machine::Key key = machine.keyboard().wait_key();
      if (key == machine::Key::character('Y') || key == machine::Key::character('y')) return true;
      if (key == machine::Key::character('N') || key == machine::Key::character('n')) return false;
      frame::sound(machine, frame::tone::kWrongKeyQuestion);
    }
  }

  // Hands the settings to the desk, which keeps them; a refusal says why and keeps the old.
  void keep(const PrintSettings& settings) {
    clear_notices();
    const auto outcome = desk.change_settings(settings);
    if (outcome.done)
      say(kPrintingNoticeTop, kNormal, outcome.text);
    else
      refuse("NOT CHANGED:", outcome.text);
    write_values();
  }

  // The printer's kind, by its number; Esc keeps the printer as it is, another key sounds a tone.
  void choose_kind() {
    say(kPrintingNoticeTop, kNormal, kKindQuestion);
    for (;;) {
      const machine::Key key = machine.keyboard().wait_key();
      if (key == keys::kEsc) {
        clear_notices();
        return;
      }
      for (const PrinterKind& kind : kPrinterKinds)
        if (key == machine::Key::character(kind.key)) {
          clear_notices();
          change_printer(kind.kind);
          return;
        }
      frame::sound(machine, frame::tone::kWrongKeyQuestion);
    }
  }

  // The scheduler's queues, numbered, on the notice rows above the question: name, state, and
  // whether raw, as the card printer wants it; for the sheets only those with a driver. A
  // scheduler that cannot be asked is told in its own words, in the problem too.
  std::vector<machine::QueueChoice> list_queues(QueuesListed listed, std::string& problem) {
    auto queues = desk.queues(problem);
    if (listed == QueuesListed::kWithADriver)
      std::erase_if(queues, [](const machine::QueueChoice& queue) { return queue.raw; });
    std::string list;
    if (!problem.empty()) {
      list = "THE QUEUES CANNOT BE LISTED: " + problem;
    } else if (queues.empty()) {
      list = listed == QueuesListed::kWithADriver ? "THE PRINT SCHEDULER HAS NO QUEUE WITH A DRIVER"
                                                  : "THE PRINT SCHEDULER HAS NO QUEUE";
    } else {
      for (std::size_t n = 0; n < queues.size(); ++n)
        list += std::to_string(n + 1) + " " + queues[n].name + " (" + queues[n].state +
                (listed == QueuesListed::kWithADriver ? ""
                 : queues[n].raw                      ? ", RAW"
                                                      : ", WITH A DRIVER") +
                ")   ";
    }
    // What does not fit above the question ends in "..." on its last row.
    std::vector<std::string> rows = rows_of(list, kPrintingNoticeWidth);
    const std::size_t room = kQueueQuestionRow - kPrintingNoticeTop;
    if (rows.size() > room) {
      rows.resize(room);
      rows.back() = rows.back().substr(0, kPrintingNoticeWidth - 4) + " ...";
    }
    int row = kPrintingNoticeTop;
    for (const std::string& shown : rows) say(row++, problem.empty() ? kValue : kNotice, shown);
    return queues;
  }

  // A queue picked by its number in the list, or else the name as typed.
  static std::string queue_answer(const std::string& answer,
                                  const std::vector<machine::QueueChoice>& queues) {
    const auto number = machine::whole_number(answer);
    if (number && *number >= 1 && *number <= static_cast<double>(queues.size()) &&
        *number == std::floor(*number))
      return queues[static_cast<std::size_t>(*number) - 1].name;
    return answer;
  }

  // The queue's name or number, asked below the list, taken as typed.
  std::optional<std::string> ask_queue(std::string_view question) {
    const LettersAsTyped as_typed(machine.keyboard());
    return ask(question, kNameLength, kQueueQuestionRow);
  }

  // The printer's name for the kind: a queue or device needs one; Enter alone keeps the name a
  // printer of the same kind has, and makes a printer file the default one. A queue is picked
  // from the scheduler's list by its number, or named.
  void change_printer(SinkKind kind) {
    PrintSettings settings = desk.settings();
    std::optional<std::string> answer;
    if (kind == SinkKind::kQueue) {
      std::string problem;
      const auto queues = list_queues(QueuesListed::kAll, problem);
      answer = ask_queue(printer_kind(kind).question);
      if (answer) *answer = queue_answer(*answer, queues);
    } else {
      const LettersAsTyped as_typed(machine.keyboard());
      answer = ask(printer_kind(kind).question, kNameLength);
    }
    clear_notices();
    if (!answer) return;
    if (!answer->empty() || kind == SinkKind::kFile) {
      settings.target = *answer;
    } else if (kind != settings.sink) {
      refuse("NOT CHANGED:", "a queue or device needs its name");
      return;
    }
    settings.sink = kind;
    keep(settings);
  }

  // How much the printer file holds, then, after a Y, empty for a new start.
  void new_printer_file() {
    const auto summary = desk.printer_file_summary();
    if (!summary.done) {
      refuse("NO NEW PRINTER FILE:", summary.text);
      return;
    }
    const int row = say(kPrintingNoticeTop, kNormal, summary.text);
    if (summary.cards == 0) return;
    if (!yes_to(row, "EMPTY IT FOR A NEW START (Y/N) ?")) {
      clear_notices();
      return;
    }
    const auto emptied = desk.start_new_printer_file();
    clear_notices();
    if (emptied.done)
      say(kPrintingNoticeTop, kNormal, emptied.text);
    else
      refuse("NOT EMPTIED:", emptied.text);
  }

  void print_alignment_card() {
    clear_notices();
    say(kPrintingNoticeTop, kNormal, "PRINTING THE ALIGNMENT CARD");
    const auto outcome = desk.print_alignment_card();
    clear_notices();
    if (!outcome.done) {
      refuse("THE ALIGNMENT CARD WAS NOT PRINTED:", outcome.text);
      return;
    }
    say(kPrintingNoticeTop, kNormal,
        "THE ALIGNMENT CARD IS PRINTED: SET THE CARD STOCK SO THAT ITS CORNER MARKS STAND AT THE "
        "CARD'S CORNERS");
  }

  void next_sheet() {
    PrintSettings settings = desk.settings();
    const auto sheets = desk.sheets();
    auto at = std::find_if(sheets.begin(), sheets.end(),
                           [&](const machine::SheetChoice& s) { return s.name == settings.sheet; });
    if (settings.sheet.empty())
      at = sheets.begin();
    else if (at != sheets.end())
      ++at;
    settings.sheet = at == sheets.end() ? std::string{} : at->name;
    keep(settings);
  }

  void change_offset(PrintingAction action) {
    const auto answer = ask(action == PrintingAction::kOffsetAcross
                                ? "MILLIMETRES TO THE RIGHT, -50 TO 50 (ENTER ALONE KEEPS IT) ?"
                                : "MILLIMETRES DOWN, -50 TO 50 (ENTER ALONE KEEPS IT) ?",
                            kNumberLength);
    clear_notices();
    if (!answer || answer->empty()) return;
    const auto mm = machine::whole_number(*answer);
    if (!mm || std::fabs(*mm) > machine::kMaxOffsetMm) {
      refuse("NOT CHANGED:", "an offset is a number of millimetres from -50 to 50");
      return;
    }
    PrintSettings settings = desk.settings();
    (action == PrintingAction::kOffsetAcross ? settings.offset_x_mm : settings.offset_y_mm) = *mm;
    keep(settings);
  }

  // The lines to a card of the last print job: the message-only job's cards are longer.
  int usual_card_lines() {
    return machine.block()[frame::slot::kJobSelector] == kMessageOnlyJob ? kMessageOnlyCardLines
                                                                         : kCardLines;
  }

  void picture() {
    const int usual = usual_card_lines();
    const auto answer =
        ask("LINES TO A CARD (ENTER ALONE: " + std::to_string(usual) + ") ?", kNumberLength);
    clear_notices();
    if (!answer) return;
    int lines = usual;
    if (!answer->empty()) {
      const auto typed = machine::whole_number(*answer);
      if (!typed || *typed != std::floor(*typed) || *typed < 1 || *typed > kMostCardLines) {
        refuse("NO PICTURE:", "a card has from 1 to 200 lines");
        return;
      }
      lines = static_cast<int>(*typed);
    }
    say(kPrintingNoticeTop, kNormal, "DRAWING THE PICTURE OF THE LAST PRINT JOB");
    const auto outcome = desk.render_last_job(lines);
    clear_notices();
    if (!outcome.done) {
      refuse("NO PICTURE:", outcome.text);
      return;
    }
    int row = say(kPrintingNoticeTop, kNormal,
                  "THE PICTURE OF" + machine::number_form(outcome.cards) +
                      (outcome.cards == 1 ? "CARD" : "CARDS") + " IS IN");
    row = say(row, kValue, outcome.file.string());
    if (!desk.can_show_files() || row > kPrintingNoticeBottom) return;
    if (!yes_to(row + 1, "OPEN IT NOW (Y/N) ?")) {
      say(row + 1, kNormal, "");
      return;
    }
    // Where the picture is stays on the screen: the answer takes the question's row.
    const auto shown = desk.show_file(outcome.file);
    if (!shown.done) {
      say(row + 1, kNotice, "NOT OPENED: " + shown.text);
      frame::sound(machine, frame::tone::kWrongKeyReview);
    } else {
      say(row + 1, kNormal, "OPENED IN THE VIEWER");
    }
  }

  // The last print job's cards on the sheet layout, to a CUPS queue with a driver: the queues
  // listed by number, the sheet queue of the settings taken by Enter alone.
  void print_on_sheets() {
    if (const std::string problem = desk.sheets_problem(); !problem.empty()) {
      refuse(kSheetsNotSent, problem);
      return;
    }
    std::string problem;
    const auto queues = list_queues(QueuesListed::kWithADriver, problem);
    if (!problem.empty()) {
      frame::sound(machine, frame::tone::kWrongKeyReview);
      return;
    }
    const std::string kept = desk.settings().sheet_queue;
    const auto answer = ask_queue(
        std::string(kSheetQueueQuestion) +
        (kept.empty() ? "" : " (ENTER ALONE: " + cut_to(kept, kPrintingValueWidth) + ")") + " ?");
    clear_notices();
    if (!answer) return;
    const std::string queue = answer->empty() ? kept : queue_answer(*answer, queues);
    if (queue.empty()) {
      refuse(kSheetsNotSent, "the sheets need a queue's name");
      return;
    }
    say(kPrintingNoticeTop, kNormal, "SENDING THE SHEETS TO THE QUEUE " + queue);
    const auto outcome = desk.print_last_job_on_sheets(queue, usual_card_lines());
    clear_notices();
    if (outcome.done)
      say(kPrintingNoticeTop, kNormal, outcome.text);
    else
      refuse(kSheetsNotSent, outcome.text);
  }

  // Returns true when the user goes back to the menu.
  bool act(PrintingAction action) {
    switch (action) {
      case PrintingAction::kPrinterKind:
        choose_kind();
        break;
      case PrintingAction::kNewPrinterFile:
        new_printer_file();
        break;
      case PrintingAction::kPrinterName:
        change_printer(desk.settings().sink);
        break;
      case PrintingAction::kAlignmentCard:
        print_alignment_card();
        break;
      case PrintingAction::kSheet:
        next_sheet();
        break;
      case PrintingAction::kOffsetAcross:
      case PrintingAction::kOffsetDown:
        change_offset(action);
        break;
      case PrintingAction::kPicture:
        picture();
        break;
      case PrintingAction::kSheetsToQueue:
        print_on_sheets();
        break;
      case PrintingAction::kBack:
        return true;
    }
    return false;
  }

  void draw() {
    frame::set_colour(console(), kNormal);
    console().cls();
    console().command("~X:S=PRINTING/");
    write_values();
    write_item(bar, kHighlight);
    console().show_cursor(false);
  }

  // Up and Down move the bar, wrapping; Enter acts on the item; Esc goes back; every other key
  // is refused with a tone.
  void run() {
    draw();
    for (;;) {
      const machine::Key key = machine.keyboard().wait_key();
      if (key == keys::kEsc) return;
      if (key == keys::kUp || key == keys::kDown) {
        write_item(bar, kNormal);
        bar = bar_after(key, bar, kPrintingItems.size());
        write_item(bar, kHighlight);
      } else if (key == keys::kEnter) {
        clear_notices();
        if (act(kPrintingItems[bar].action)) return;
      } else {
        frame::sound(machine, frame::tone::kRefusedKey);
      }
    }
  }
};

}  // namespace

void printing_screen(machine::Machine& machine, machine::PrintDesk& desk) {
  PrintingScreen{machine, desk}.run();
}

}  // namespace mailer
