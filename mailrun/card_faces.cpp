#include "mailrun/card_faces.h"

#include <string>
#include <string_view>

#include "frame/program.h"
#include "machine/line_input.h"
#include "machine/number_reading.h"
#include "mailrun/card_layout.h"
#include "mailrun/key_check.h"
#include "mailrun/screen_text.h"

namespace mailrun {
namespace {

using machine::LineEnd;

constexpr std::string_view kCopiesPanel = "~X:S=PRTOPUT,(11,1),(24,80).(11,1)/";
constexpr std::string_view kKeyHelp = "~X:S=PRTOPUT,(6,1),(10,80),(20,1)/";

constexpr int kTitleRow = 14;
constexpr int kTitleColumn = 12;
constexpr int kAnswerRow = 16;
constexpr int kAnswerColumn = 57;
constexpr int kCopyNumberRow = 18;
constexpr int kShownColumn = 56;  // the answer shown again, the copy number
constexpr std::size_t kLongestAnswer = 3;

bool is_quit(std::string_view answer) {
  return answer == "Q" || answer == "q";
}

// Blanks over an answer that was too long, beyond the three columns the prompt clears itself,
// so that nothing of it stays on the panel.
void blank_rest_of_answer(machine::Console& console, std::size_t answer_length) {
  const std::size_t shown = answer_length + 1;  // the answer after its leading blank
  const std::size_t cleared = kLongestAnswer + 1;
  console.locate(kAnswerRow, kShownColumn + static_cast<int>(cleared));
  console.print(std::string(shown - cleared, ' '));
}

}  // namespace

void copies_prompt(Mailrun& program) {
  machine::Console& console = program.machine.console();
  console.command(kCopiesPanel);
  write_at(console, kTitleRow, kTitleColumn, colour::kBlackOnWhite, program.job->title);
  console.print_line();
  for (;;) {
    console.locate(kAnswerRow, kAnswerColumn);
    const std::string answer =
        machine::line_input(console, program.machine.keyboard(), LineEnd::kNo);
    if (is_quit(answer)) frame::continue_at(Place::kNormalExit);
    console.locate(kAnswerRow, kShownColumn);
    console.print("   ");
    write_at(console, kAnswerRow, kShownColumn, colour::kBlackOnWhite, " " + answer);
    console.print_line();
    program.copies = machine::leading_number(answer);
    if (answer.size() <= kLongestAnswer) break;
    blank_rest_of_answer(console, answer.size());
    console.locate(kAnswerRow, kAnswerColumn);
    console.print_line("   ");
  }
  console.command(kKeyHelp);
  console.command(kSavePrintingDisplay);
}

void caps_lock_on(Mailrun& program) {
  machine::Keyboard& keyboard = program.machine.keyboard();
  keyboard.set_flags(static_cast<std::uint8_t>(keyboard.flags() | machine::kCapsLockBit));
}

void stamp_preparation(Mailrun& program) {
  work_out_stamp_columns(program);
  caps_lock_on(program);
}

void copies_loop(Mailrun& program) {
  machine::Console& console = program.machine.console();
  program.recovery.activate(frame::Handler::kMailrun);
  const CardFace face = program.job->face;
  for (double copy = 1; copy <= program.copies; ++copy) {
    set_colour(console, colour::kBlackOnWhite);
    console.locate(kCopyNumberRow, kShownColumn);
    console.print_number(copy, LineEnd::kYes);
    switch (face) {
      case CardFace::kStampOnly:
        print_stamp_only_card(program);
        continue;  // the stamp-only job reads no key between cards
      case CardFace::kAddressAndMessage:
        print_address_and_message_card(program);
        break;
      case CardFace::kMessageOnly:
        print_message_only_card(program);
        break;
      case CardFace::kNone:  // a list job prints no card face
        return;
    }
    if (check_print_keys(program) == KeyCheck::kStop) break;
  }
  if (face == CardFace::kStampOnly) end_stamp_only_job(program);
  // The copies are done: their print job goes to the printer now, not when MAILRUN ends.
  program.machine.printer().finish_job();
}

}  // namespace mailrun
