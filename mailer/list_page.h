// What MAILER's list pages share: the library screen they stand on (its frame, and inside it
// rows 2 to 23 for the page's own texts), their colours and places, texts cut to the page's
// width, a yes/no question, a problem told with the error tone, and the key line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lists/code_page.h"
#include "lists/list_import.h"
#include "machine/colour.h"
#include "machine/dos.h"
#include "machine/machine.h"

namespace mailer {

class ListPage {
 public:
  static constexpr machine::Colour kText{15, 1};
  static constexpr machine::Colour kValue{14, 1};
  static constexpr machine::Colour kProblem{15, 4};
  static constexpr machine::Colour kBar{0, 15};
  static constexpr int kLeft = 4;
  static constexpr int kWidth = 74;  // columns 4 to 77
  static constexpr int kFirstRow = 3;
  static constexpr int kMessageRow = 19;
  static constexpr int kLastRow = 22;
  static constexpr int kKeyRow = 23;
  // Where a question's answer is typed, after its dot leader.
  static constexpr int kAnswerColumn = 32;

  ListPage(machine::Machine& machine, std::string_view screen);

  machine::Machine& machine() { return machine_; }
  const machine::CommonBlock& block() { return machine_.block(); }

  // Clears the display and draws the page's library screen.
  void draw();
  // A text in code page 437 at the row, cut or filled with blanks to the page's width from the
  // column on.
  void write(int row, machine::Colour colour, std::string_view text, int column = kLeft);
  void clear_rows(int first, int last);
  void key_line(std::string_view keys);

  // A text of the tools or of the user's files, UTF-8, as the display shows it: code page 437,
  // letters a to z in capitals unless the case is to stay.
  enum class Letters { kCapitals, kAsTheyAre };
  std::string shown(std::string_view utf8, Letters letters = Letters::kCapitals);

  // The question on the message row: Y or y is yes, N, n or Esc no; other keys sound the
  // question's tone.
  bool yes(const std::string& question);
  // The question on the message row, answered by one of the letters (either case), which comes
  // back in capitals; Esc gives 0. Other keys sound the question's tone.
  char choice(const std::string& question, std::string_view letters);
  // The lines from the message row on, with the error tone, then a key for the menu.
  void problem(const std::vector<std::string>& lines);
  void wait_for_a_key();

  // Runs the step; a failure of the machine is shown after the file's name, as error recovery
  // shows it, and the answer is false.
  template <class Step>
  bool with_failures_reported(const machine::DosPath& file, Step step);
  bool failure_reported(const machine::DosPath& file, int failure_code);

  // Writes the lists into the folder all or none; a failure is shown with the list it met and
  // that nothing was written, and the answer is false.
  bool write_all_or_none(const machine::DosPath& folder, const std::vector<lists::ListPart>& parts);

 private:
  machine::Machine& machine_;
  std::string screen_;
  lists::CodePageConverter to_cp437_{lists::CodePageConverter::Direction::kUtf8ToCp437};
};

// The text in rows of at most `width` characters, broken at blanks where it can be.
std::vector<std::string> rows_of(std::string text, int width = ListPage::kWidth);

}  // namespace mailer

#include "lists/stop_at_failure.h"

namespace mailer {

template <class Step>
bool ListPage::with_failures_reported(const machine::DosPath& file, Step step) {
  try {
    lists::StopAtFailure stop(machine_.failures());
    step();
    return true;
  } catch (const lists::Stopped& stopped) {
    return failure_reported(file, stopped.failure.code);
  }
}

}  // namespace mailer
