/*
 * Draws one row a target and lets the keys move a bar over the targets and step the marked one
 * through the table's columns. run() redraws the target rows and the list of unused columns before
 * it waits for each key, so what is shown comes straight from choice_ and bar_. The choice belongs
 * to the caller and is changed in place as keys are typed, so edits made before Esc stay in it;
 * only the return value tells the two endings apart. Columns count from 0 in the choice and from 1
 * on the screen.
 */
#include "mailer/column_page.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "frame/rules.h"
#include "lists/full_names.h"
#include "lists/list_fields.h"
#include "lists/list_import.h"
#include "machine/dos_names.h"

namespace mailer {
namespace {

namespace keys = machine::keys;

constexpr int kHeadingRow = 5;
constexpr int kFirstFieldRow = 6;  // rows 6 to 17, one a target
// A target row is 15 + 31 + 1 + 27 = 74 characters. The heading pads COLUMN to 32, which takes in
// the blank between, so FIRST RECORD starts at offset 47, right over the values.
constexpr std::size_t kLabelWidth = 15;
constexpr std::size_t kColumnWidth = 31;
constexpr std::size_t kValueWidth = 27;
constexpr int kUnusedRow = 18;
constexpr int kNoteRow = 20;

// The result has exactly the width asked for: 20 characters cut to 15 become the first 14 and "~",
// and shorter text is padded with blanks, which also wipes what a longer text left on the row.
std::string cut(std::string text, std::size_t width) {
  if (text.size() > width) text = text.substr(0, width - 1) + "~";
  text.resize(width, ' ');
  return text;
}

class ColumnPage {
 public:
  ColumnPage(ListPage& page, const lists::CsvTable& table, lists::ColumnChoice& choice)
      : page_(page), table_(table), choice_(choice) {
    // The first record is the first row that is not left out as empty.
    const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                  [](const lists::CsvRow& r) { return !lists::is_empty_row(r); });
    // Points into the caller's table, so the table must outlive the page and keep its rows
    // unchanged.
    if (row != table.rows.end()) first_record_ = &*row;
  }

  bool run(const std::string& file_name, const std::string& note) {
    page_.clear_rows(ListPage::kFirstRow, ListPage::kKeyRow);
    page_.write(ListPage::kFirstRow, ListPage::kValue,
                "WHERE EACH FIELD OF THE LIST COMES FROM IN " +
                    page_.shown(file_name, ListPage::Letters::kAsTheyAre));
    page_.write(kHeadingRow, ListPage::kText,
                cut("FIELD", kLabelWidth) + cut("COLUMN", kColumnWidth + 1) + "FIRST RECORD");
    if (!note.empty()) page_.write(kNoteRow, ListPage::kValue, page_.shown(note));
    page_.key_line("UP/DOWN  FIELD   LEFT/RIGHT  COLUMN   ENTER  IMPORT   ESC  MENU");
    page_.machine().console().show_cursor(false);
    for (;;) {
      for (int target = 0; target < lists::kTargets; ++target) show(target);
      show_unused();
      const machine::Key key = page_.machine().keyboard().wait_key();
      if (key == keys::kEsc) return false;
      if (key == keys::kEnter) {
        // A column for the second address line alone does not count here; a full name or one
        // ordinary field is needed before Enter is taken.
        if (choice_.full_name || std::any_of(choice_.field.begin(), choice_.field.end(),
                                             [](const auto& column) { return column.has_value(); }))
          return true;
        frame::sound(page_.machine(), frame::tone::kRefusedKey);
        page_.write(kNoteRow, ListPage::kProblem, "CHOOSE A COLUMN FOR ONE FIELD AT LEAST");
      } else if (key == keys::kUp) {
        // Adding kTargets - 1 rather than taking 1 away keeps the left side of % from going
        // negative: Up from target 0 lands on the last one.
        bar_ = (bar_ + lists::kTargets - 1) % lists::kTargets;
      } else if (key == keys::kDown) {
        bar_ = (bar_ + 1) % lists::kTargets;
      } else if (key == keys::kLeft || key == keys::kRight) {
        step(key == keys::kRight ? 1 : -1);
      }
    }
  }

 private:
  // The column of the target: for the second address line its first.
  std::optional<std::size_t> column_of(int target) const {
    if (target == lists::kSecondLine)
      return choice_.second_line.empty() ? std::nullopt
                                         : std::optional<std::size_t>(choice_.second_line.front());
    if (target == lists::kFullName) return choice_.full_name;
    return choice_.field[static_cast<std::size_t>(target)];
  }

  // The second address line can hold several columns, but setting it here leaves one at most: a
  // single Left or Right on a row that says "AND 2 MORE" drops those others.
  void set_column(int target, std::optional<std::size_t> column) {
    if (target == lists::kSecondLine) {
      choice_.second_line.clear();
      if (column) choice_.second_line.push_back(*column);
      return;
    }
    if (target == lists::kFullName) {
      choice_.full_name = column;
      return;
    }
    choice_.field[static_cast<std::size_t>(target)] = column;
  }

  // A first or last name without a column that the full name gives.
  bool split_into(int target) const {
    // The range test comes first so that the second line and the full name, which are no
    // mailrun::Field, are not cast to one.
    return target < mailrun::kFields && choice_.split_into(static_cast<mailrun::Field>(target));
  }

  // Left and Right go round: no column, the first, ..., the last, no column again.
  void step(int by) {
    const int columns = static_cast<int>(table_.header.fields.size());
    const auto column = column_of(bar_);
    // Place 0 stands for no column and place n for column n - 1. With 3 columns, Left from none
    // gives (0 - 1 + 4) % 4 = 3, the last column, and Right from there gives (3 + 1 + 4) % 4 = 0,
    // none again.
    int place = column ? static_cast<int>(*column) + 1 : 0;
    place = (place + by + columns + 1) % (columns + 1);
    set_column(bar_, place == 0 ? std::nullopt : std::optional<std::size_t>(place - 1));
  }

  void show(int target) {
    const int row = kFirstFieldRow + target;
    const auto column = column_of(target);
    std::string column_text = "(NONE)";
    std::string value;
    if (column) {
      column_text = std::to_string(*column + 1) + " " +
                    page_.shown(table_.header.fields[*column], ListPage::Letters::kAsTheyAre);
      if (target == lists::kSecondLine && choice_.second_line.size() > 1)
        column_text += " AND " + std::to_string(choice_.second_line.size() - 1) + " MORE";
      if (first_record_)
        value = page_.shown(first_record_->fields[*column], ListPage::Letters::kAsTheyAre);
    } else if (split_into(target)) {
      column_text = "(FROM THE FULL NAME)";
      if (first_record_) {
        // Reading *choice_.full_name relies on split_into() holding only when a full name column
        // is set. The name is split again at each redraw, so the row follows a change of that
        // column at once.
        const lists::NameParts names =
            lists::split_full_name(first_record_->fields[*choice_.full_name]);
        value = page_.shown(
            target == static_cast<int>(mailrun::Field::kLastName) ? names.last : names.first,
            ListPage::Letters::kAsTheyAre);
      }
    }
    const std::string label = machine::dos_upper(lists::target_heading(target));
    const machine::Colour colour = target == bar_ ? ListPage::kBar : ListPage::kText;
    page_.write(
        row, colour,
        cut(label, kLabelWidth) + cut(column_text, kColumnWidth) + " " + cut(value, kValueWidth));
  }

  void show_unused() {
    std::vector<bool> used(table_.header.fields.size(), false);
    for (const auto& column : choice_.field)
      if (column) used[*column] = true;
    for (const std::size_t column : choice_.second_line) used[column] = true;
    // The full name column counts as used only while it gives a first or last name. When both have
    // columns of their own, it is listed as not used even though it is chosen.
    if (split_into(static_cast<int>(mailrun::Field::kFirstName)) ||
        split_into(static_cast<int>(mailrun::Field::kLastName)))
      used[*choice_.full_name] = true;
    std::string unused;
    for (std::size_t n = 0; n < used.size(); ++n) {
      if (used[n]) continue;
      unused += (unused.empty() ? "" : ", ") + std::to_string(n + 1) + " " +
                page_.shown(table_.header.fields[n], ListPage::Letters::kAsTheyAre);
    }
    page_.write(
        kUnusedRow, ListPage::kText,
        cut("NOT USED: " + (unused.empty() ? std::string("NONE") : unused), ListPage::kWidth));
  }

  ListPage& page_;
  const lists::CsvTable& table_;
  lists::ColumnChoice& choice_;
  // Null when the table has no row with content; the value column then stays blank.
  const lists::CsvRow* first_record_ = nullptr;
  int bar_ = 0;
};

}  // namespace

bool choose_columns_on_page(ListPage& page, const std::string& file_name,
                            const lists::CsvTable& table, lists::ColumnChoice& choice,
                            const std::string& note) {
  return ColumnPage(page, table, choice).run(file_name, note);
}

}  // namespace mailer
