/*
 * Lets the user check and change the return address and the stamp before printing, each in a small
 * state machine that draws a screen, takes a choice and, if asked, edits line by line. The address
 * lines are edited directly in the common block, while the stamp is edited in the program's
 * working lines, which can be refilled from the permit lines or the default text. Dropping the
 * return address leads straight into the stamp review.
 */
#include "mailrun/reviews.h"

#include <array>
#include <string>
#include <string_view>

#include "frame/field_entry.h"
#include "frame/rules.h"
#include "frame/slots.h"
#include "mailrun/screen_text.h"

namespace mailrun {
namespace {

namespace slot = frame::slot;
using machine::LineEnd;

constexpr std::string_view kAddressScreen = "~X:S=ADDRESS,(1,1),(16,59),(7,10)/";
constexpr std::string_view kAddressQuestion = "~X:S=ADDRESS,(17,1),(22,39),(15,20)/";
constexpr std::string_view kStampScreen = "~X:S=STAMP,(1,1),(16,59),(8,10)/";
constexpr std::string_view kStampQuestion = "~X:S=STAMP,(17,1),(22,39),(15,20)/";

constexpr int kAddressFirstRow = 9;
constexpr int kAddressColumn = 23;
constexpr int kAddressLength = 41;
constexpr int kStampFirstRow = 11;
constexpr int kStampColumn = 15;
constexpr int kStampLength = 19;

constexpr std::array<std::string_view, kStampLines> kDefaultStamp{"PLACE VALID", "U.S. POSTAGE",
                                                                  "HERE", "BEFORE MAILING"};

// Waits for one of the keys the review takes; every other key sounds the review's tone.
char wait_for_choice(Mailrun& program, std::string_view accepted) {
  for (;;) {
    const machine::Key key = program.machine.keyboard().wait_key();
    // Extended keys are ruled out first, because the code of one could equal that of an accepted
    // character.
    if (!key.is_extended() &&
        accepted.find(static_cast<char>(key.code())) != std::string_view::npos)
      return static_cast<char>(key.code());
    frame::sound(program.machine, frame::tone::kWrongKeyReview);
  }
}

std::string& return_line(Mailrun& program, int line) {
  return program.machine.block()[slot::kReturnAddressFirst + line - 1];
}

void show_return_address(Mailrun& program) {
  machine::Console& console = program.machine.console();
  for (int line = 1; line <= slot::kReturnAddressLines; ++line) {
    console.locate(kAddressFirstRow + line - 1, kAddressColumn);
    console.print_line(return_line(program, line));
  }
}

// A non-empty text typed at the field replaces the line; an empty one leaves it as it was.
void enter_line(Mailrun& program, int row, int column, int length, std::string& line) {
  const frame::FieldOutcome typed =
      frame::field_entry(program.machine, frame::kMailrunFields, row, column, length);
  if (!typed.text.empty()) line = typed.text;
}

void show_stamp(Mailrun& program) {
  machine::Console& console = program.machine.console();
  for (int line = 1; line <= kStampLines; ++line) {
    const std::string& text = program.stamp_lines[static_cast<std::size_t>(line - 1)];
    // The spaces are for display only: the stored stamp line stays without them.
    const int lead = frame::centring_lead(frame::kStampWidth, static_cast<int>(text.size()));
    console.locate(kStampFirstRow + line - 1, kStampColumn);
    console.print_line(std::string(static_cast<std::size_t>(lead), ' ') + text);
  }
}

void take_permit_stamp(Mailrun& program) {
  const machine::CommonBlock& block = program.machine.block();
  // Copies the text, so later edits or clearing of the working lines leave the permit lines in the
  // block unchanged.
  for (int line = 1; line <= kStampLines; ++line)
    program.stamp_lines[static_cast<std::size_t>(line - 1)] = block[slot::kPermitFirst + line - 1];
}

}  // namespace

void return_address_review(Mailrun& program) {
  machine::Console& console = program.machine.console();
  set_colour(console, colour::kYellow);  // on entry only: field entry leaves bright white
  // Show leads to the choice, and the choice to editing and then the question. Yes goes back to
  // show, no to another round of editing, so the review is left only from the choice.
  enum class State { kShow, kChoice, kEdit, kQuestion };
  State state = State::kShow;
  for (;;) {
    switch (state) {
      case State::kShow:
        console.command(kAddressScreen);
        show_return_address(program);
        state = State::kChoice;
        break;
      case State::kChoice:
        switch (wait_for_choice(program, "123")) {
          case '1':
            return;
          case '2':
            state = State::kEdit;
            break;
          default:  // '3': no return address; the stamp review follows and ends this one too
            for (int line = 1; line <= slot::kReturnAddressLines; ++line)
              return_line(program, line).clear();
            program.machine.block()[slot::kReturnAddressFlag] = slot::kNo;
            stamp_review(program);
            return;
        }
        break;
      case State::kEdit:
        // Each typed line goes into the block at once. Answering no to the question therefore does
        // not bring the old text back: the next round starts from the lines as just edited.
        for (int line = 1; line <= slot::kReturnAddressLines; ++line)
          enter_line(program, kAddressFirstRow + line - 1, kAddressColumn, kAddressLength,
                     return_line(program, line));
        state = State::kQuestion;
        break;
      case State::kQuestion:
        console.command(kAddressQuestion, LineEnd::kYes);
        if (const char answer = wait_for_choice(program, "YyNn"); answer == 'Y' || answer == 'y') {
          // Yes does not end the review; the user still has to press 1 at the choice to go on.
          state = State::kShow;
        } else {
          console.command(kAddressScreen, LineEnd::kYes);
          show_return_address(program);
          state = State::kEdit;
        }
        break;
    }
  }
}

void stamp_review(Mailrun& program) {
  machine::Console& console = program.machine.console();
  enum class State { kEntry, kChoice, kEdit };
  State state = State::kEntry;
  for (;;) {
    switch (state) {
      case State::kEntry:
        set_colour(console, colour::kBrightWhite);
        console.command(kStampScreen);
        // Cleared at each pass through this state, so a no-stamp choice from an earlier review, or
        // a change to the other stamp, does not leave the marker set.
        program.no_stamp_marker.clear();
        show_stamp(program);
        state = State::kChoice;
        break;
      case State::kChoice:
        switch (wait_for_choice(program, "1234")) {
          case '1':
            return;
          case '2':
            state = State::kEdit;
            break;
          case '3':  // no stamp on the cards; the permit stamp lines themselves stay
            // Empties the working lines only. The marker and the permit flag record the choice
            // beside them, and the toggle keeps its value.
            for (std::string& line : program.stamp_lines) line.clear();
            program.no_stamp_marker = marker::kNoStamp;
            program.machine.block()[slot::kPermitFlag] = slot::kNo;
            return;
          default:  // '4': the other stamp
            // The toggle names the stamp that the next press of 4 brings. With the permit next,
            // one press loads the permit lines and sets the default next; a second press loads the
            // default and sets the permit next. Either way the four working lines are overwritten,
            // edits included.
            if (program.stamp_source_toggle == toggle::kPermitNext) {
              take_permit_stamp(program);
              program.stamp_source_toggle = toggle::kDefaultNext;
            } else {
              set_default_stamp(program);
              program.stamp_source_toggle = toggle::kPermitNext;
            }
            // Back through entry rather than the choice, so the new stamp is drawn and the marker
            // cleared.
            state = State::kEntry;
            break;
        }
        break;
      case State::kEdit:
        for (int line = 1; line <= kStampLines; ++line)
          enter_line(program, kStampFirstRow + line - 1, kStampColumn, kStampLength,
                     program.stamp_lines[static_cast<std::size_t>(line - 1)]);
        // Drawn again because typing starts at the field's left edge, while the finished lines are
        // shown centred.
        console.command(kStampScreen, LineEnd::kYes);
        show_stamp(program);
        console.command(kStampQuestion, LineEnd::kYes);
        // Unlike in the address review, yes ends the review here without going back to the choice.
        if (const char answer = wait_for_choice(program, "YyNn"); answer == 'Y' || answer == 'y')
          return;
        // After no, the edited lines stay and the user returns to the choice, where 2 edits again
        // and 4 replaces them.
        console.command(kStampScreen);
        show_stamp(program);
        state = State::kChoice;  // the no-stamp marker stays as it is on this way back
        break;
    }
  }
}

// Fills the working lines but leaves the stamp source toggle alone, so a caller has to set it to
// match.
void set_default_stamp(Mailrun& program) {
  for (std::size_t line = 0; line < kDefaultStamp.size(); ++line)
    program.stamp_lines[line] = kDefaultStamp[line];
}

}  // namespace mailrun
