#include "mailrun/list_run.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "frame/rules.h"
#include "frame/slots.h"
#include "mailrun/card_layout.h"
#include "mailrun/key_check.h"
#include "mailrun/screen_text.h"

namespace mailrun {
namespace {

using machine::LineEnd;

constexpr std::string_view kPrintingScreen = "~X:S=PRPRINT/";
constexpr std::string_view kEndOfRunBox = "~X:S=30,(1,51),(7,80),(9,25)/";
constexpr std::string_view kCountDisplayOn = "S";
constexpr int kFigureColumn = 4;
constexpr int kRecordRow = 9;
constexpr int kCounterRow = 11;
constexpr int kNumberColumn = 65;
constexpr int kTitleRow = 6;
constexpr int kTitleColumn = 38;
constexpr double kEndOfRunPauseSeconds = 3;
// The counter's label: with the count display off the counter stays 0 while cards are printed,
// and the label says it does not count.
constexpr int kCounterLabelRow = 10;
constexpr int kCounterLabelColumn = 57;
constexpr machine::Colour kCounterLabelColour{7, 0};
constexpr std::string_view kCounterShown = "CARDS PRINTED      ";
constexpr std::string_view kCounterNotShown = "COUNT NOT SHOWN    ";
// In the end-of-run box, on its blank row, when the walk printed no card.
constexpr int kNothingMatchedRow = 10;
constexpr int kNothingMatchedColumn = 26;
constexpr machine::Colour kEndOfRunBoxColour{0, 3};
constexpr std::string_view kNothingMatched = "NO RECORD MATCHED THE CHOICE";

// Record numbers are taken to the nearest whole number, halves going up: the numbers from just
// above -0.5 to just below 500.5 stand for the records 0 to 500 of the tables.
constexpr double kBelowFirstRecord = -0.5;
constexpr double kAboveLastRecord = kListRoom + 0.5;

std::optional<int> record_of(double number) {
  if (!(number > kBelowFirstRecord && number < kAboveLastRecord)) return std::nullopt;
  return frame::round_half_up(number);
}

class ListRun {
 public:
  explicit ListRun(Mailrun& program) : program_(program), console_(program.machine.console()) {}

  void draw_printing_screen() {
    console_.command(kPrintingScreen);
    write_figures(program_, kFigureColumn);
    write_at(console_, kCounterLabelRow, kCounterLabelColumn, kCounterLabelColour,
             counter_shown() ? kCounterShown : kCounterNotShown);
    set_colour(console_, colour::kBrightWhite);
    console_.locate(kCounterRow, kNumberColumn);
    console_.print_number(0, LineEnd::kYes);
    cards_counted_ = 0;
    write_at(console_, kTitleRow, kTitleColumn, colour::kBlackOnWhite, program_.job->title);
    console_.print_line();
  }

  // Prints the card of the record the number stands for; false when the tables have no such
  // record.
  bool print_card(double number) {
    const std::optional<int> record = record_of(number);
    if (!record) return false;
    if (program_.addresses_only_marker != marker::kAddressesOnly) {
      set_colour(console_, colour::kBrightWhite);
      console_.locate(kRecordRow, kNumberColumn);
      console_.print_number(number, LineEnd::kYes);
    }
    print_list_card(program_, *record, [this] { count_card(); });
    ++cards_printed_;
    return true;
  }

  bool matches(const SelectionRule& rule, int record) const {
    for (int i = 0; i < rule.field_count; ++i) {
      const auto n = static_cast<std::size_t>(i);
      if (program_.list.field(rule.fields[n], record) != rule.answers[n]) return false;
    }
    return true;
  }

  // Walks the records the rule picks; false when the stop key ended the walk.
  bool walk(const SelectionRule& rule) {
    const double count = program_.list.record_count;
    switch (rule.kind) {
      case SelectionRule::Kind::kAllRecords:
      case SelectionRule::Kind::kFieldsEqual:
        for (double n = 1; n <= count; ++n) {
          if (!matches(rule, static_cast<int>(n))) continue;
          print_card(n);
          if (check_print_keys(program_) == KeyCheck::kStop) return false;
        }
        return true;
      case SelectionRule::Kind::kRange:
        return walk_range(rule.first, rule.last);
      case SelectionRule::Kind::kOneRecord:
        // A record that is not printed is passed without a key check.
        if (!record_of(rule.record) || rule.copies < 1) return true;
        for (double copy = 1; copy <= rule.copies; ++copy) print_card(rule.record);
        return check_print_keys(program_) != KeyCheck::kStop;
    }
    return true;
  }

  // first, first + 1, ... while not above last. Numbers outside the tables have no record and
  // get no key check: the walk starts at the first number of the range that can be a record and
  // ends past 500, so a range reaching far beyond the tables ends as soon as one within them.
  bool walk_range(double first, double last) {
    double n = first;
    if (n <= kBelowFirstRecord) n += std::floor(kBelowFirstRecord - n) + 1;
    for (; n <= last && n < kAboveLastRecord; ++n)
      if (print_card(n) && check_print_keys(program_) == KeyCheck::kStop) return false;
    return true;
  }

  Place end_of_run() {
    console_.command(kEndOfRunBox);
    if (cards_printed_ == 0)
      write_at(console_, kNothingMatchedRow, kNothingMatchedColumn, kEndOfRunBoxColour,
               kNothingMatched);
    program_.machine.timer().pause(kEndOfRunPauseSeconds);
    program_.machine.printer().set_width(kNormalPrinterWidth);
    for (;;) {
      const machine::Key key = program_.machine.keyboard().wait_key();
      if (key == machine::Key::character('Y') || key == machine::Key::character('y'))
        return Place::kSelectionScreen;
      if (key == machine::Key::character('N') || key == machine::Key::character('n'))
        return Place::kNormalExit;
      frame::sound(program_.machine, frame::tone::kWrongKeyReview);
    }
  }

 private:
  // After an address block that printed its lines: the card counter, shown when the count
  // display switch is on.
  bool counter_shown() const {
    return program_.machine.block()[frame::slot::kCountDisplay] == kCountDisplayOn;
  }

  void count_card() {
    ++cards_counted_;
    if (!counter_shown()) return;
    set_colour(console_, colour::kBrightWhite);
    console_.locate(kCounterRow, kNumberColumn);
    console_.print_number(cards_counted_, LineEnd::kYes);
  }

  Mailrun& program_;
  machine::Console& console_;
  double cards_counted_ = 0;
  int cards_printed_ = 0;
};

}  // namespace

void write_figures(Mailrun& program, int column) {
  machine::Console& console = program.machine.console();
  write_at(console, 10, column, colour::kListName, program.drive_text + program.list.name);
  console.print_line();
  set_colour(console, colour::kFreeMemory);
  console.locate(13, column);
  console.print_number(free_text_memory(program.list, program.machine.block()), LineEnd::kYes);
  set_colour(console, colour::kRecordCount);
  console.locate(16, column);
  console.print_number(program.list.record_count, LineEnd::kYes);
  write_at(console, 19, column, colour::kDrive, program.drive_text);
  console.print_line();
}

Place list_run(Mailrun& program, const SelectionRule& rule) {
  program.recovery.activate(frame::Handler::kMailrun);
  ListRun run(program);
  run.draw_printing_screen();
  const bool walked = run.walk(rule);
  // The run's cards are one print job, on the printer before the user is asked anything.
  program.machine.printer().finish_job();
  if (!walked) return Place::kSelectionScreen;
  return run.end_of_run();
}

}  // namespace mailrun
