/*
 * Runs one visit to the selection screen: draws it from the program state, waits for one key,
 * looks that key up in a constant table and acts on the entry found. For a list run the entry also
 * carries the questions and how their answers are read, so a single routine turns any such choice
 * into the rule handed to the list run. Flipping a switch or pressing a wrong key returns this
 * screen's own place, and the next visit's redraw shows the state as it then stands.
 */
#include "mailrun/selection.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "frame/rules.h"
#include "machine/line_input.h"
#include "machine/number_reading.h"
#include "mailrun/card_faces.h"
#include "mailrun/card_layout.h"
#include "mailrun/list_run.h"
#include "mailrun/reviews.h"
#include "mailrun/screen_text.h"

namespace mailrun {
namespace {

using machine::LineEnd;
using Kind = SelectionRule::Kind;

constexpr std::string_view kSelectionScreen = "~X:S=PRSORT/";
constexpr std::string_view kStateCodes = "~X:S=STATES/";
constexpr int kFigureColumn = 5;
constexpr int kSwitchColumn = 75;
constexpr int kBlankAddressRow = 16;
constexpr int kNoHeaderRow = 17;

constexpr std::string_view kNotValid = "   THAT IS NOT A VALID CHOICE.! TRY AGAIN.!";
constexpr std::string_view kNotValidLine = "THAT IS NOT A VALID CHOICE...!! TRY AGAIN..!!!";
constexpr int kNotValidLines = 20;
constexpr double kWarningPauseSeconds = 0.5;
constexpr std::string_view kNumberNeeded = "PLEASE TYPE A NUMBER";

struct Prompt {
  int row = 0;
  int column = 0;
  std::string_view text;
};

// How an answer is taken: a text without its outer blanks; a number, asked again until it is
// one; the value of the number the text begins with.
enum class Answer { kText, kNumber, kValueOf };
// What is shown before the prompts.
enum class Before { kNothing, kStateCodesOver, kStateCodesAfterClearing };

// The prompts of a choice that starts a list run, and the rule their answers make.
struct RuleChoice {
  Kind kind = Kind::kAllRecords;
  Answer answer = Answer::kText;
  // How many entries of the prompt array are asked, from the first on; 0 asks nothing and leaves
  // the rule's answers and numbers at their defaults.
  int prompts = 0;
  std::array<Prompt, 2> prompt{};
  std::array<Field, 2> fields{};  // kFieldsEqual: the field each answer is compared with
  Before before = Before::kNothing;
};

// The field fills both places of the pair, but with one prompt ask() sets the field count to 1.
constexpr RuleChoice one_field(Field field, Prompt prompt, Before before = Before::kNothing) {
  return {Kind::kFieldsEqual, Answer::kText, 1, {prompt, {}}, {field, field}, before};
}
// The order of the pairs ties each answer to its field: for key 9 the first answer goes with the
// city and the second with the class code.
constexpr RuleChoice two_fields(Field first, Prompt first_prompt, Field second,
                                Prompt second_prompt, Before before = Before::kNothing) {
  return {Kind::kFieldsEqual, Answer::kText, 2, {first_prompt, second_prompt},
          {first, second},    before};
}

enum class Choice {
  kLeave,
  kRecords,  // a list run by the choice's rule
  kBlankAddressSwitch,
  kNoHeaderSwitch,
  kAnotherList,
  kReturnAddress,
  kNothing,
};

struct ChoiceKey {
  std::string_view keys;  // the key, in each case in which it counts
  Choice choice;
  // Read for kRecords alone; the other choices leave it at its defaults.
  RuleChoice rule{};
};

// The lookup compares characters exactly, so a letter counts in both cases only because both stand
// in its text. The first entry that holds the key wins, so no character should appear in two
// entries. "M" has an entry of its own that does nothing: it brings the screen back without the
// warning an unknown key gets.
constexpr std::array kChoiceKeys{
    ChoiceKey{"0", Choice::kLeave},
    ChoiceKey{"1", Choice::kRecords, {Kind::kAllRecords}},
    ChoiceKey{"2", Choice::kRecords, one_field(Field::kLastName, {21, 35, "WHAT NAME.. "})},
    ChoiceKey{"3", Choice::kRecords, one_field(Field::kCity, {21, 35, " WHAT CITY ."})},
    ChoiceKey{"4", Choice::kRecords,
              one_field(Field::kStateCode, {23, 20, "WHAT STATE CODE ARE YOU ADDRESSING."},
                        Before::kStateCodesOver)},
    ChoiceKey{"5", Choice::kRecords, one_field(Field::kZipCode, {21, 35, "WHAT ZIP CODE"})},
    ChoiceKey{"6", Choice::kRecords, one_field(Field::kClassCode, {21, 35, "WHAT CLASS CODE "})},
    ChoiceKey{"7",
              Choice::kRecords,
              {Kind::kRange,
               Answer::kNumber,
               2,
               {Prompt{21, 35, "FIRST RECORD NUMBER....... "},
                Prompt{22, 35, "LAST RECORD NUMBER........."}}}},
    ChoiceKey{
        "8",
        Choice::kRecords,
        {Kind::kOneRecord,
         Answer::kValueOf,
         2,
         {Prompt{21, 35, "ENTER RECORD NUM.. "}, Prompt{22, 35, "NUMBER OF COPIES TO PRINTED. "}}}},
    ChoiceKey{"9", Choice::kRecords,
              two_fields(Field::kCity, {21, 35, "WHAT CITY . "}, Field::kClassCode,
                         {22, 35, "WHAT CLASS CODE. "})},
    ChoiceKey{"Aa", Choice::kRecords,
              two_fields(Field::kStateCode, {23, 10, " WHAT STATE CODE. "}, Field::kClassCode,
                         {23, 35, "WHAT CLASS CODE.  "}, Before::kStateCodesAfterClearing)},
    ChoiceKey{"Bb", Choice::kBlankAddressSwitch},
    ChoiceKey{"Cc", Choice::kNoHeaderSwitch},
    ChoiceKey{"Ff", Choice::kAnotherList},
    ChoiceKey{"Rr", Choice::kReturnAddress},
    ChoiceKey{"Mm", Choice::kNothing},
};

// The choice of the key; nullptr for a key that is no choice (extended keys among them).
const ChoiceKey* choice_of(machine::Key key) {
  // Extended keys are turned away before the cast, so that their codes are never compared with the
  // characters of the table.
  if (key.is_extended()) return nullptr;
  const char c = static_cast<char>(key.code());
  const auto found = std::find_if(kChoiceKeys.begin(), kChoiceKeys.end(), [c](const ChoiceKey& k) {
    return k.keys.find(c) != std::string_view::npos;
  });
  // The pointer leads into the constant table and so stays valid for the whole run.
  return found == kChoiceKeys.end() ? nullptr : &*found;
}

// Any text other than "ON" counts as off and becomes "ON"; "ON" becomes empty. The same text is
// what the screen shows for the switch.
void flip(std::string& layout_switch) {
  layout_switch =
      layout_switch == marker::kSwitchOn ? std::string() : std::string(marker::kSwitchOn);
}

// Only spaces are cut, and those between words stay: "  NEW YORK " has its first other character
// at 2 and its last at 9, which gives 8 characters from position 2.
std::string without_outer_blanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A text that is empty or all spaces gives an empty answer; without this return substr() would
  // be called with npos and throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class Selection {
 public:
  explicit Selection(Mailrun& program) : program_(program), console_(program.machine.console()) {}

  void draw() {
    set_colour(console_, colour::kBlack);
    console_.cls();
    console_.command(kSelectionScreen, LineEnd::kYes);
    write_figures(program_, kFigureColumn);
    set_colour(console_, colour::kBrightWhite);
    console_.locate(kBlankAddressRow, kSwitchColumn);
    // A switch that is off is an empty text, so nothing is printed for it.
    console_.print_line(program_.blank_address_switch);
    console_.locate(kNoHeaderRow, kSwitchColumn);
    console_.print_line(program_.no_header_switch);
    set_colour(console_, colour::kYellow);  // the prompts appear in it
    work_out_stamp_columns(program_);
    caps_lock_on(program_);
  }

  // The first text stands on row 2 and the twenty lines run from row 3 to row 22. The screen is
  // left empty, so the selection screen has to be drawn again afterwards.
  void invalid_choice_warning() {
    console_.cls();
    set_colour(console_, colour::kWarning);
    console_.locate(2, 10);
    console_.print_line(kNotValid);
    frame::sound(program_.machine, frame::tone::kRefusedKey);
    set_colour(console_, colour::kWarningLines);
    for (int line = 0; line < kNotValidLines; ++line) console_.print_line(kNotValidLine);
    program_.machine.timer().pause(kWarningPauseSeconds);
    console_.cls();
  }

  // Asks the choice's questions; the answers make the rule of the list run.
  SelectionRule ask(const RuleChoice& choice) {
    // Key "A" clears first; key 4 skips this and brings up the state codes with the selection
    // screen still standing.
    if (choice.before == Before::kStateCodesAfterClearing) console_.cls();
    if (choice.before != Before::kNothing) console_.command(kStateCodes, LineEnd::kYes);
    SelectionRule rule;
    rule.kind = choice.kind;
    rule.fields = choice.fields;
    // Prompts count as fields only where fields are compared: key 7 also asks two questions, yet
    // its field count is 0.
    rule.field_count = choice.kind == Kind::kFieldsEqual ? choice.prompts : 0;
    // A number that is not asked for stays 0 in the rule.
    std::array<double, 2> values{};
    for (int i = 0; i < choice.prompts; ++i) {
      const auto n = static_cast<std::size_t>(i);
      const Prompt& prompt = choice.prompt[n];
      switch (choice.answer) {
        case Answer::kText:
          rule.answers[n] = without_outer_blanks(ask_line(prompt));
          break;
        case Answer::kValueOf:
          values[n] = machine::leading_number(ask_line(prompt));
          break;
        case Answer::kNumber:
          values[n] = ask_number(prompt);
          break;
      }
    }
    // Both pairs of names receive the same two values, and the rule's kind tells which pair is
    // meant. Key 8 answered with 12 and 3 gives record 12 and copies 3, while first and last hold
    // 12 and 3 as well.
    rule.first = rule.record = values[0];
    rule.last = rule.copies = values[1];
    return rule;
  }

 private:
  // The prompt at its place, the answer typed right after it; Enter takes the cursor to the
  // start of the next line.
  std::string ask_line(const Prompt& prompt) {
    console_.locate(prompt.row, prompt.column);
    console_.print(prompt.text);
    return machine::line_input(console_, program_.machine.keyboard(), LineEnd::kYes);
  }

  // Asks again, with a word on the next line, until the answer is a number.
  double ask_number(const Prompt& prompt) {
    for (;;) {
      const std::string answer = ask_line(prompt);
      if (const std::optional<double> number = machine::whole_number(answer)) return *number;
      // After a refused first answer the notice stands on row 22, where the second prompt later
      // covers it: both start at column 35 and the prompt is longer. Yellow is also the prompts'
      // colour, so the repeated question keeps its look.
      write_at(console_, prompt.row + 1, prompt.column, colour::kYellow, kNumberNeeded);
      // The old answer is blanked from the column just after the prompt, or the tail of a long one
      // would show behind a shorter new one. With the 27 characters of the first prompt at column
      // 35, "ABC" is wiped from columns 62 to 64.
      console_.locate(prompt.row, prompt.column + static_cast<int>(prompt.text.size()));
      console_.print(std::string(answer.size(), ' '));
    }
  }

  Mailrun& program_;
  machine::Console& console_;
};

}  // namespace

Place selection_screen(Mailrun& program) {
  Selection selection(program);
  selection.draw();
  const ChoiceKey* chosen = choice_of(program.machine.keyboard().wait_key());
  // The warning ends with a cleared screen; returning this place gets it drawn again.
  if (chosen == nullptr) {
    selection.invalid_choice_warning();
    return Place::kSelectionScreen;
  }
  switch (chosen->choice) {
    case Choice::kLeave:
      return Place::kNormalExit;
    case Choice::kRecords:
      // All questions are answered before the list run starts, and the place it returns is passed
      // on unchanged.
      return list_run(program, selection.ask(chosen->rule));
    case Choice::kBlankAddressSwitch:
      flip(program.blank_address_switch);
      return Place::kSelectionScreen;
    case Choice::kNoHeaderSwitch:
      flip(program.no_header_switch);
      return Place::kSelectionScreen;
    case Choice::kAnotherList:
      // Set before leaving for the load, because its default would send the program on to the job
      // steps instead of back here.
      program.after_list_load = Place::kSelectionScreen;
      return Place::kListLoad;
    case Choice::kReturnAddress:
      // However the review ends, the program then goes to the normal exit and not back to this
      // screen.
      return_address_review(program);
      return Place::kNormalExit;
    case Choice::kNothing:
      break;
  }
  return Place::kSelectionScreen;
}

}  // namespace mailrun
