/*
 * Puts texts on the library screen and turns key presses into answers for the list pages. A UTF-8
 * text passes through shown() into code page 437, through rows_of() when it may be longer than a
 * row, and then through write(), which fills the row. Failures caught from the machine end in
 * problem(), which waits for a key before the caller gets its false.
 */
#include "mailer/list_page.h"

#include "frame/rules.h"
#include "frame/screen_text.h"
#include "lists/list_reading.h"
#include "machine/dos_names.h"

namespace mailer {

ListPage::ListPage(machine::Machine& machine, std::string_view screen)
    : machine_(machine), screen_(screen) {}

void ListPage::draw() {
  machine::Console& console = machine_.console();
  frame::set_colour(console, kText);
  console.cls();
  console.command("~X:S=" + screen_ + "/");
}

void ListPage::write(int row, machine::Colour colour, std::string_view text, int column) {
  std::string line(text);
  // At column 4 this makes 74 characters, at column 32 it makes 46: both end in column 77, and the
  // blanks cover what stood there before. The column may be at most 78, or the size would be
  // negative before the cast.
  line.resize(static_cast<std::size_t>(kLeft + kWidth - column), ' ');
  frame::write_at(machine_.console(), row, column, colour, line);
}

void ListPage::clear_rows(int first, int last) {
  for (int row = first; row <= last; ++row) write(row, kText, {});
}

void ListPage::key_line(std::string_view keys) {
  write(kKeyRow, kValue, keys);
}

std::string ListPage::shown(std::string_view utf8, Letters letters) {
  const auto converted = to_cp437_.convert(utf8);
  // A text that does not convert is shown with its bytes as they came.
  std::string text = converted ? converted->text : std::string(utf8);
  return letters == Letters::kCapitals ? machine::dos_upper(text) : text;
}

bool ListPage::yes(const std::string& question) {
  return choice(question, "YN") == 'Y';
}

char ListPage::choice(const std::string& question, std::string_view letters) {
  write(kMessageRow, kValue, shown(question));
  for (;;) {
    const machine::Key key = machine_.keyboard().wait_key();
    if (key == machine::keys::kEsc) return 0;
    // An extended key counts as 0, which the next line refuses before it searches the letters.
    const char letter = key.is_extended() ? 0 : machine::dos_upper(key.text()).front();
    if (letter != 0 && letters.find(letter) != std::string_view::npos) return letter;
    frame::sound(machine_, frame::tone::kWrongKeyQuestion);
  }
}

void ListPage::problem(const std::vector<std::string>& lines) {
  frame::sound(machine_, frame::tone::kError);
  std::vector<std::string> rows;
  for (const std::string& line : lines)
    for (std::string& row : rows_of(shown(line))) rows.push_back(std::move(row));
  // Rows 19 to 22 hold four rows; what is beyond is dropped to keep it off the key line.
  rows.resize(std::min<std::size_t>(rows.size(), kLastRow - kMessageRow + 1));
  for (std::size_t n = 0; n < rows.size(); ++n)
    write(kMessageRow + static_cast<int>(n), kProblem, rows[n]);
  wait_for_a_key();
}

void ListPage::wait_for_a_key() {
  key_line("PRESS ANY KEY FOR THE MENU");
  machine_.console().show_cursor(false);
  machine_.keyboard().wait_key();
}

bool ListPage::failure_reported(const machine::DosPath& file, int failure_code) {
  problem({file.text() + lists::failure_words(failure_code)});
  return false;
}

bool ListPage::write_all_or_none(const machine::DosPath& folder,
                                 const std::vector<lists::ListPart>& parts) {
  // Declared outside the try so that the handler can still name the list.
  std::string writing;
  try {
    lists::StopAtFailure stop(machine_.failures());
    lists::write_lists(machine_.dos(), folder.drive, folder.directory, parts, writing);
    return true;
  } catch (const lists::Stopped& stopped) {
    const machine::DosPath failed{folder.drive, folder.directory, writing};
    problem({failed.text() + lists::failure_words(stopped.failure.code),
             "No list was written; lists of those names are as they were."});
    return false;
  }
}

std::vector<std::string> rows_of(std::string text, int width) {
  const auto room = static_cast<std::size_t>(width);
  std::vector<std::string> rows;
  while (text.size() > room) {
    // The search includes the place just past the row, so a word that ends at the edge stays
    // whole: at width 11, "PRINT TOTAL MAILER" breaks into "PRINT TOTAL" and "MAILER".
    std::size_t cut = text.rfind(' ', room);
    // Without a blank, or with one only at the start, the row is cut at full width; each turn so
    // takes something off the text.
    if (cut == std::string::npos || cut == 0) cut = room;
    rows.push_back(text.substr(0, cut));
    text.erase(0, text[cut] == ' ' ? cut + 1 : cut);
  }
  // Runs for an empty text too, which gives one empty row.
  rows.push_back(std::move(text));
  return rows;
}

}  // namespace mailer
