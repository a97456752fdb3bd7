/*
 * Takes one CSV file from the pick to finished list files: its bytes are read whole, decoded into
 * a table, matched to the list's fields, planned as lists in memory and only then written. The
 * questions all come before the write, so going back at one of them leaves the folder as it was. A
 * step that was given up or has told its problem hands back false or an empty text, and run()
 * passes that on as an empty line. The steps share the page and the CSV file's path, which gives
 * the folder for the new lists and the name shown with a failure.
 */
#include "mailer/list_import_item.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/counted.h"
#include "frame/field_entry.h"
#include "frame/rules.h"
#include "lists/column_choice.h"
#include "lists/csv_table.h"
#include "lists/list_fields.h"
#include "lists/list_import.h"
#include "lists/list_names.h"
#include "lists/list_reading.h"
#include "lists/text_encoding.h"
#include "machine/dos_names.h"
#include "mailer/column_page.h"
#include "mailer/csv_file_pick.h"
#include "mailer/list_page.h"
#include "mailer/scrolled_rows.h"

namespace mailer {
namespace {

namespace keys = machine::keys;

// The questions stand above the message row, 19, so a refusal written there leaves the question
// itself in place.
constexpr int kNoteRow = 13;
constexpr int kEncodingRow = 15;
constexpr int kListRow = 17;
constexpr int kEncodingLength = 20;
constexpr int kListNameLength = 8;
// Skipped for the UTF-8 test alone, as it stands before the first line's text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLikelyEncoding = "windows-1252";

// Esc ends an entry as a command, which is how the questions below learn that the user went back.
const frame::FieldSettings kQuestionFields{"", {keys::kEsc}};

// Good for one run: csv_path_ is set early in run(), and the later steps rely on it.
class ImportPage {
 public:
  explicit ImportPage(machine::Machine& machine) : page_(machine, "IMPORT") {}

  std::string run() {
    page_.draw();
    const auto file = pick_csv_file(page_);
    if (!file) return {};
    // An empty file name gives just the drive and directory of the data path; the picked name then
    // completes the path.
    const machine::DosPath folder = frame::data_file(page_.block(), {});
    csv_path_ = {folder.drive, folder.directory, *file};
    page_.clear_rows(ListPage::kFirstRow, ListPage::kKeyRow);
    page_.write(ListPage::kFirstRow, ListPage::kValue,
                "CSV FILE " + page_.shown(csv_path_.text(), ListPage::Letters::kAsTheyAre));
    page_.key_line("TYPE AND PRESS ENTER   ESC  BACK TO THE MENU");

    std::string bytes;
    // The file is read to its end and closed before any decoding, so it is not held open during
    // the questions, and another try with a different encoding works from memory.
    if (!page_.with_failures_reported(csv_path_, [&] {
          machine::DosFile csv = page_.machine().dos().open_host_file(
              csv_path_.drive, csv_path_.directory, csv_path_.name);
          bytes = csv.read_rest();
          csv.close();
        }))
      return {};
    lists::CsvTable table;
    if (!read(bytes, table)) return {};
    const std::string list_name = ask_list_name();
    if (list_name.empty()) return {};

    lists::ColumnChoice choice;
    machine::InputError error;
    std::string note;
    // The columns are first matched by their headings. When that fails, the choice is emptied so
    // that nothing half matched reaches the column page, and the note there takes the place of the
    // error's own text.
    if (!lists::choose_columns(table.header, {}, choice, error)) {
      choice = {};
      note = "No column heading names a field of the list: choose the columns";
    }
    if (!choose_columns_on_page(page_, csv_path_.name, table, choice, note)) return {};
    // Starts one row down to keep the CSV FILE line in view.
    page_.clear_rows(ListPage::kFirstRow + 1, ListPage::kKeyRow);
    page_.write(ListPage::kFirstRow + 1, ListPage::kValue,
                "INTO THE LIST " + lists::list_file_name(list_name));
    return import(table, list_name, choice);
  }

 private:
  // The CSV table; a file that is not UTF-8 is read in the encoding the user names.
  bool read(const std::string& bytes, lists::CsvTable& table) {
    lists::CsvOptions options;
    std::string_view text(bytes);
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // Above 0 this is the first line that is not UTF-8, and the encoding is asked; otherwise no
    // question is put. It is worked out once because the bytes stay the same from try to try.
    const int line = lists::first_line_not_utf8(text);
    // Goes round again only after a refused encoding; each other way through the loop returns.
    for (;;) {
      if (line > 0) {
        page_.write(kNoteRow, ListPage::kValue,
                    "LINE " + std::to_string(line) +
                        " IS NOT UTF-8 TEXT. EXCEL'S PLAIN CSV IS WINDOWS-1252;");
        page_.write(kNoteRow + 1, ListPage::kValue,
                    "OTHERS ARE ISO-8859-1, ISO-8859-15, MACINTOSH, CP850, UTF-16.");
        page_.write(kEncodingRow, ListPage::kText, "ENCODING (ENTER: WINDOWS-1252)");
        // The prompt is 30 characters long from column 4 and so ends in column 33, past the usual
        // answer column 32. The field therefore starts at 36.
        const auto answer = frame::field_entry(page_.machine(), kQuestionFields, kEncodingRow,
                                               ListPage::kAnswerColumn + 4, kEncodingLength);
        if (answer.is_command()) return false;
        options.encoding = answer.text.empty() ? std::string(kLikelyEncoding) : answer.text;
      }
      machine::InputError error;
      // Gets the bytes whole, with the byte order mark if there is one; text was cut for the test
      // only.
      if (lists::read_csv(bytes, table, error, options)) return true;
      if (line > 0 && error.line == 0) {
        // An encoding iconv does not know: asked again.
        frame::sound(page_.machine(), frame::tone::kRefusedKey);
        page_.write(ListPage::kMessageRow, ListPage::kProblem, page_.shown(error.message));
        continue;
      }
      std::string where = csv_path_.text();
      if (error.line > 0) where += ", LINE " + std::to_string(error.line);
      page_.problem({where + ":", error.message});
      return false;
    }
  }

  // The name of the new list; a name that breaks the rule is told and asked again. Empty: back
  // to the menu.
  std::string ask_list_name() {
    for (;;) {
      page_.write(kListRow, ListPage::kText, "NAME OF THE NEW LIST .....");
      const auto answer = frame::field_entry(page_.machine(), kQuestionFields, kListRow,
                                             ListPage::kAnswerColumn, kListNameLength);
      // The empty answer is caught before the name rule is tried, so an empty result can stand for
      // going back.
      if (answer.is_command() || answer.text.empty()) return {};
      if (lists::is_list_name(answer.text)) {
        // Takes away a refusal left on rows 19 and 20 by an earlier try.
        page_.write(ListPage::kMessageRow, ListPage::kText, {});
        page_.write(ListPage::kMessageRow + 1, ListPage::kText, {});
        return answer.text;
      }
      frame::sound(page_.machine(), frame::tone::kRefusedKey);
      const auto rows = rows_of(page_.shown(lists::list_name_refusal(answer.text)));
      for (std::size_t n = 0; n < rows.size() && n < 2; ++n)
        page_.write(ListPage::kMessageRow + static_cast<int>(n), ListPage::kProblem, rows[n]);
    }
  }

  // Plans, asks, then writes: write_all_or_none() is the first step that changes the folder, and
  // the steps before it can still return empty. After it the lists exist, so the summary and the
  // done line follow whatever the check meets.
  std::string import(const lists::CsvTable& table, const std::string& list_name,
                     const lists::ColumnChoice& choice) {
    // A file longer than a list: lists of 500 each, when the user wants them.
    const std::size_t records = lists::record_count(table);
    // A file of exactly kListRoom records still fits one list; one record more brings up the
    // question.
    const bool split = records > static_cast<std::size_t>(mailrun::kListRoom);
    if (split && !split_wanted(records, lists::list_file_name(list_name))) return {};
    lists::ImportRequest request{list_name, {}, split};
    // Hands on the separator and encoding the table was read with.
    request.csv = {table.separator, table.encoding};
    request.columns = choice;
    request.hints = lists::HintFor::kColumnPage;
    lists::ImportResult result;
    machine::InputError error;
    if (!lists::plan_import(table, request, result, error)) {
      std::string where = csv_path_.text();
      if (error.line > 0) where += ", LINE " + std::to_string(error.line);
      page_.problem({where + ":", error.message});
      return {};
    }
    // The names looked for are those of the planned lists, so this has to follow plan_import().
    std::vector<std::string> there;
    if (!page_.with_failures_reported(csv_path_, [&] {
          there = lists::lists_already_there(page_.machine().dos(), csv_path_.drive,
                                             csv_path_.directory, result.lists);
        }))
      return {};
    if (!there.empty() && !replace_wanted(there)) return {};
    if (!page_.write_all_or_none(csv_path_, result.lists)) return {};
    lists::WrittenCheck check;
    // The answer is left untested: the lists are already written, so a failure here is shown and
    // the summary still comes.
    page_.with_failures_reported(csv_path_, [&] {
      check = lists::check_written(page_.machine().dos(), page_.machine().failures(),
                                   csv_path_.drive, csv_path_.directory, result.lists);
    });
    summary(result, check);
    return done_line(result);
  }

  // Y or y: the records go into lists of 500 each; N or n: back to the menu.
  bool split_wanted(std::size_t records, const std::string& list_name) {
    return page_.yes(std::to_string(records) + " records, a list holds " +
                     std::to_string(mailrun::kListRoom) + ": make " + list_name + "1, " +
                     list_name + "2, ... (Y/N) ?");
  }

  // A list of the name is the user's work: it is replaced only when the user says so.
  bool replace_wanted(const std::vector<std::string>& there) {
    // Needs at least one name. With three lists, the first being CLUB1, the question speaks of
    // "CLUB1 and 2 more".
    std::string names = there.front();
    if (there.size() > 1) names += " and " + std::to_string(there.size() - 1) + " more";
    const bool one = there.size() == 1;
    return page_.yes(std::string(one ? "the list " : "the lists ") + names +
                     (one ? " is" : " are") + " there already: replace " + (one ? "it" : "them") +
                     " (Y/N) ?");
  }

  // A change line: the tools' words in capitals, the file's text and what was written as they
  // are.
  std::string change_line(const lists::ChangeNote& note) {
    std::string reasons;
    for (const std::string& reason : note.reasons)
      reasons += (reasons.empty() ? "" : "; ") + reason;
    const std::string field(lists::field_heading(static_cast<mailrun::Field>(note.field)));
    // The row counts from 0, so row 5 is told as record 6. The line is put together in pieces
    // because shown() changes the case of a whole text, and the two quoted values must keep
    // theirs.
    return page_.shown("line " + std::to_string(note.line) + ", record " +
                       std::to_string(note.row + 1) + ", " + field + " \"") +
           page_.shown(note.original, ListPage::Letters::kAsTheyAre) +
           page_.shown("\": " + reasons + ", written as \"") +
           page_.shown(note.written, ListPage::Letters::kAsTheyAre) + "\"";
  }

  // The records written and where each field came from, each changed field, what the check of
  // the written lists found, and the next step; PgUp and PgDn turn the rows.
  void summary(const lists::ImportResult& result, const lists::WrittenCheck& check) {
    // Collected first and shown at the end, since the number of rows depends on the changes and
    // findings and may be more than the page holds.
    std::vector<ShownRow> rows;
    for (std::size_t n = 0; n < result.summary.size(); ++n)
      add_rows(rows, page_.shown(result.summary[n]), n == 0 ? ListPage::kValue : ListPage::kText);
    if (!result.notes.empty()) {
      add_rows(
          rows,
          page_.shown(frame::counted(result.notes.size(), "change") + " to fit the list file:"),
          ListPage::kValue);
      for (const lists::ChangeNote& note : result.notes)
        add_rows(rows, change_line(note), ListPage::kText);
    }
    add_rows(rows, "WHAT THE CHECK OF THE LIST FOUND:", ListPage::kValue);
    for (const std::string& line : check.lines) add_rows(rows, page_.shown(line), ListPage::kText);
    const std::string names = names_of(result);
    add_rows(rows,
             check.findings > 0
                 ? "NEXT: MEND WHAT THE CHECK FOUND IN THE CSV FILE AND IMPORT IT AGAIN, THEN "
                   "PRINT TOTAL MAILER AND LOAD " +
                       names
                 : "NEXT: PRINT TOTAL MAILER (OR ANOTHER PRINT JOB) ON THE MENU AND LOAD " + names,
             ListPage::kValue);
    page_.clear_rows(ListPage::kFirstRow, ListPage::kKeyRow);
    show_scrolled(page_, rows, ListPage::kFirstRow, ListPage::kLastRow, "MENU");
  }

  // Three lists give "A, B AND C", two give "A AND B", one just its name.
  static std::string names_of(const lists::ImportResult& result) {
    std::string names;
    for (std::size_t n = 0; n < result.lists.size(); ++n)
      names += (n == 0 ? "" : n + 1 == result.lists.size() ? " AND " : ", ") + result.lists[n].name;
    return names;
  }

  // "IMPORTED 120 RECORDS INTO C:\CLUB", or "... INTO C:\PART1 TO C:\PART3".
  std::string done_line(const lists::ImportResult& result) const {
    // Adds up the records of all parts, then names the first and last list only; there must be at
    // least one.
    int records = 0;
    for (const lists::ListPart& list : result.lists) records += list.records;
    auto path = [&](const lists::ListPart& list) {
      return machine::DosPath{csv_path_.drive, csv_path_.directory, list.name}.text();
    };
    std::string line =
        "IMPORTED " + frame::counted(records, "RECORD") + " INTO " + path(result.lists.front());
    if (result.lists.size() > 1) line += " TO " + path(result.lists.back());
    return line;
  }

  ListPage page_;
  // Also the source of the folder in which the new lists are looked for, written and checked.
  machine::DosPath csv_path_;
};

}  // namespace

// A new page for each call, so no path or answer carries over from an earlier import.
std::string import_list_page(machine::Machine& machine) {
  return ImportPage(machine).run();
}

}  // namespace mailer
