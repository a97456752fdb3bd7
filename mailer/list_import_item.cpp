#include "mailer/list_import_item.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/field_entry.h"
#include "frame/rules.h"
#include "frame/screen_text.h"
#include "lists/code_page.h"
#include "lists/csv_table.h"
#include "lists/list_import.h"
#include "lists/list_reading.h"
#include "lists/stop_at_failure.h"
#include "machine/dos_names.h"

namespace mailer {
namespace {

constexpr machine::Colour kText{15, 1};
constexpr machine::Colour kValue{14, 1};
constexpr machine::Colour kProblem{15, 4};
constexpr int kLeft = 4;
constexpr int kWidth = 74;  // columns 4 to 77
constexpr int kFirstRow = 3;
constexpr int kListingRow = 5;
constexpr int kListingRows = 9;  // rows 5 to 13
constexpr int kNameWidth = 14;
constexpr int kNamesPerRow = kWidth / kNameWidth;
constexpr int kFileRow = 15;
constexpr int kListRow = 17;
constexpr int kAnswerColumn = 32;
constexpr int kFileNameLength = 12;  // NAME.EXT
constexpr int kListNameLength = 8;
constexpr int kMessageRow = 19;
constexpr int kLastRow = 22;
constexpr int kKeyRow = 23;
constexpr std::string_view kCsvExtension = ".CSV";

// The text in rows of at most the page's width, broken at blanks where it can be.
std::vector<std::string> rows_of(std::string text) {
  std::vector<std::string> rows;
  while (text.size() > static_cast<std::size_t>(kWidth)) {
    std::size_t cut = text.rfind(' ', kWidth);
    if (cut == std::string::npos || cut == 0) cut = kWidth;
    rows.push_back(text.substr(0, cut));
    text.erase(0, text[cut] == ' ' ? cut + 1 : cut);
  }
  rows.push_back(std::move(text));
  return rows;
}

class ImportPage {
 public:
  explicit ImportPage(machine::Machine& machine) : machine_(machine) {}

  void run() {
    draw();
    if (!list_csv_files()) return;
    std::string csv_name = ask(kFileRow, "CSV FILE TO IMPORT .......", kFileNameLength);
    if (csv_name.empty()) return;
    if (csv_name.find('.') == std::string::npos) csv_name += kCsvExtension;
    const std::string list_name = ask(kListRow, "NAME OF THE NEW LIST .....", kListNameLength);
    if (list_name.empty()) return;
    import(machine::dos_upper(csv_name), list_name);
  }

 private:
  machine::Console& console() { return machine_.console(); }
  const machine::CommonBlock& block() { return machine_.block(); }

  void write(int row, machine::Colour colour, const std::string& text, int column = kLeft) {
    frame::write_at(console(), row, column, colour, text);
  }

  // A text of the tools, UTF-8, as the display shows it: code page 437, capitals, cut to the
  // page's width.
  std::string shown(const std::string& utf8) {
    const auto converted = to_cp437_.convert(utf8);
    std::string text = machine::dos_upper(converted ? converted->text : utf8);
    text.resize(kWidth, ' ');
    return text;
  }

  void draw() {
    frame::set_colour(console(), kText);
    console().cls();
    console().command("~X:S=IMPORT/");
    write(kFirstRow, kText, "CSV FILES IN " + frame::data_path_text(block()));
    console().show_cursor(true);
  }

  bool list_csv_files() {
    std::vector<std::string> names;
    const machine::DosPath folder = frame::data_file(block(), {});
    if (!with_failures_reported(
            folder, [&] { names = machine_.dos().list(folder.drive, folder.directory, "*.CSV"); }))
      return false;
    if (names.empty()) write(kListingRow, kValue, "NO CSV FILES HERE");
    const std::size_t room = static_cast<std::size_t>(kListingRows * kNamesPerRow);
    for (std::size_t n = 0; n < names.size() && n < room; ++n) {
      const int row = kListingRow + static_cast<int>(n) / kNamesPerRow;
      const int column = kLeft + static_cast<int>(n) % kNamesPerRow * kNameWidth;
      write(row, kValue, n + 1 == room && names.size() > room ? "..." : names[n], column);
    }
    return true;
  }

  std::string ask(int row, const char* question, int length) {
    write(row, kText, question);
    const auto answer =
        frame::field_entry(machine_, frame::kMailrunFields, row, kAnswerColumn, length);
    return answer.text;
  }

  void import(const std::string& csv_name, const std::string& list_name) {
    const machine::DosPath csv_path = frame::data_file(block(), csv_name);
    std::string bytes;
    if (!with_failures_reported(csv_path, [&] {
          machine::DosFile file = machine_.dos().open(csv_path, machine::OpenMode::kInput);
          bytes = file.read_rest();
          file.close();
        }))
      return;
    lists::CsvTable table;
    lists::ImportResult result;
    machine::InputError error;
    const bool read = lists::read_csv(bytes, table, error);
    // A file longer than a list: lists of 500 each, when the user wants them.
    const bool split = read && table.rows.size() > static_cast<std::size_t>(mailrun::kListRoom);
    if (split && !split_wanted(table.rows.size(), list_name)) return;
    if (!read || !lists::plan_import(table, {list_name, {}, split}, result, error)) {
      std::string where = csv_path.text();
      if (error.line > 0) where += ", LINE " + std::to_string(error.line);
      problem({where + ":", error.message});
      return;
    }
    std::vector<std::string> there;
    if (!with_failures_reported(csv_path, [&] {
          there = lists::lists_already_there(machine_.dos(), csv_path.drive, csv_path.directory,
                                             result);
        }))
      return;
    if (!there.empty() && !replace_wanted(there)) return;
    if (!with_failures_reported(frame::data_file(block(), result.lists.front().name), [&] {
          lists::write_lists(machine_.dos(), csv_path.drive, csv_path.directory, result);
        }))
      return;
    summary(result);
  }

  // Y or y: the records go into lists of 500 each; N or n: back to the menu.
  bool split_wanted(std::size_t records, const std::string& list_name) {
    return yes(std::to_string(records) + " records, a list holds " +
               std::to_string(mailrun::kListRoom) + ": make " + list_name + "1, " + list_name +
               "2, ... (Y/N) ?");
  }

  // A list of the name is the user's work: it is replaced only when the user says so.
  bool replace_wanted(const std::vector<std::string>& there) {
    std::string names = there.front();
    if (there.size() > 1) names += " and " + std::to_string(there.size() - 1) + " more";
    const bool one = there.size() == 1;
    return yes(std::string(one ? "the list " : "the lists ") + names + (one ? " is" : " are") +
               " there already: replace " + (one ? "it" : "them") + " (Y/N) ?");
  }

  // The question on the message row; Y or y is yes, N or n no, other keys sound the question's
  // tone.
  bool yes(const std::string& question) {
    write(kMessageRow, kValue, shown(question));
    for (;;) {
      const machine::Key key = machine_.keyboard().wait_key();
      if (key == machine::Key::character('Y') || key == machine::Key::character('y')) return true;
      if (key == machine::Key::character('N') || key == machine::Key::character('n')) return false;
      frame::sound(machine_, frame::tone::kWrongKeyQuestion);
    }
  }

  // Runs the step on the file; a failure of the machine is shown after the file's name, as error
  // recovery shows it, and the page ends.
  template <class Step>
  bool with_failures_reported(const machine::DosPath& file, Step step) {
    try {
      lists::StopAtFailure stop(machine_.failures());
      step();
      return true;
    } catch (const lists::Stopped& stopped) {
      problem({file.text() + lists::failure_words(stopped.failure.code)});
      return false;
    }
  }

  // The lines from the message row on, as far as the page has room, then a key.
  void problem(const std::vector<std::string>& texts) {
    frame::sound(machine_, frame::tone::kError);
    show_rows(texts, kMessageRow, kProblem);
    wait_for_a_key();
  }

  // The records written and where each field came from, then each changed field.
  void summary(const lists::ImportResult& result) {
    std::vector<std::string> lines = result.summary;
    if (!result.notes.empty()) {
      lines.push_back(std::to_string(result.notes.size()) + " changes to fit the list file:");
      lines.insert(lines.end(), result.notes.begin(), result.notes.end());
    }
    for (int row = kFirstRow; row <= kLastRow; ++row) write(row, kText, std::string(kWidth, ' '));
    write(kFirstRow, kValue, shown(lines.front()));
    show_rows({lines.begin() + 1, lines.end()}, kFirstRow + 1, kText);
    wait_for_a_key();
  }

  // The lines in rows from the first row given to the last of the page; when they need more,
  // the last row says how many are left out.
  void show_rows(const std::vector<std::string>& lines, int first_row, machine::Colour colour) {
    std::vector<std::string> rows;
    for (const std::string& line : lines)
      for (std::string& row : rows_of(line)) rows.push_back(std::move(row));
    const std::size_t room = static_cast<std::size_t>(kLastRow - first_row + 1);
    if (rows.size() > room) {
      const std::size_t left_out = rows.size() - room + 1;
      rows.resize(room - 1);
      rows.push_back("... and " + std::to_string(left_out) + " rows more");
    }
    for (std::size_t n = 0; n < rows.size(); ++n)
      write(first_row + static_cast<int>(n), colour, shown(rows[n]));
  }

  void wait_for_a_key() {
    write(kKeyRow, kValue, "PRESS ANY KEY FOR THE MENU");
    console().show_cursor(false);
    machine_.keyboard().wait_key();
  }

  machine::Machine& machine_;
  lists::CodePageConverter to_cp437_{lists::CodePageConverter::Direction::kUtf8ToCp437};
};

}  // namespace

void import_list_page(machine::Machine& machine) {
  ImportPage(machine).run();
}

}  // namespace mailer
