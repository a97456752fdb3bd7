#include "mailer/csv_file_pick.h"

#include <charconv>
#include <vector>

#include "frame/field_entry.h"
#include "frame/rules.h"

namespace mailer {
namespace {

namespace keys = machine::keys;

constexpr std::string_view kCsvSuffix = ".csv";
constexpr int kListTop = 5;
constexpr int kListRows = 12;  // rows 5 to 16
constexpr int kNumberRow = 18;
constexpr int kAnswerColumn = 32;
constexpr int kNumberLength = 3;
constexpr std::size_t kNameWidth = ListPage::kWidth - 5;

const frame::FieldSettings kPickFields{
    "", {keys::kUp, keys::kDown, keys::kPgUp, keys::kPgDn, keys::kEsc}};

class FilePick {
 public:
  FilePick(ListPage& page, std::vector<std::string> names)
      : page_(page), names_(std::move(names)) {}

  std::optional<std::string> run() {
    for (;;) {
      show();
      page_.write(kNumberRow, ListPage::kText, "FILE NUMBER ..............");
      const frame::FieldOutcome answer =
          frame::field_entry(page_.machine(), kPickFields, kNumberRow, kAnswerColumn, kNumberLength,
                             frame::EndAllowed::kNo);
      if (answer.is_command(keys::kEsc)) return std::nullopt;
      if (answer.is_command()) {
        move(*answer.command);
        continue;
      }
      if (answer.text.empty()) return names_[bar_];
      if (const auto number = number_of(answer.text)) return names_[*number];
      frame::sound(page_.machine(), frame::tone::kRefusedKey);
      page_.write(ListPage::kMessageRow, ListPage::kProblem,
                  "THERE IS NO FILE NUMBER " + answer.text + ": TYPE 1 TO " +
                      std::to_string(names_.size()));
    }
  }

 private:
  std::optional<std::size_t> number_of(const std::string& text) const {
    std::size_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < 1 ||
        number > names_.size())
      return std::nullopt;
    return number - 1;
  }

  void move(machine::Key key) {
    const std::size_t last = names_.size() - 1;
    const std::size_t page = kListRows;
    if (key == keys::kUp) bar_ = bar_ > 0 ? bar_ - 1 : last;
    if (key == keys::kDown) bar_ = bar_ < last ? bar_ + 1 : 0;
    if (key == keys::kPgUp) bar_ = bar_ > page ? bar_ - page : 0;
    if (key == keys::kPgDn) bar_ = std::min(last, bar_ + page);
    page_.write(ListPage::kMessageRow, ListPage::kText, {});
  }

  // The window of the list that holds the bar, the bar's row highlighted.
  void show() {
    if (bar_ < top_) top_ = bar_;
    if (bar_ >= top_ + kListRows) top_ = bar_ - kListRows + 1;
    for (int n = 0; n < kListRows; ++n) {
      const std::size_t at = top_ + static_cast<std::size_t>(n);
      const int row = kListTop + n;
      if (at >= names_.size()) {
        page_.write(row, ListPage::kText, {});
        continue;
      }
      std::string number = std::to_string(at + 1);
      number.insert(0, static_cast<std::size_t>(std::max(0, 3 - static_cast<int>(number.size()))),
                    ' ');
      const machine::Colour colour = at == bar_ ? ListPage::kBar : ListPage::kValue;
      std::string name = page_.shown(names_[at], ListPage::Letters::kAsTheyAre);
      if (name.size() > kNameWidth) name = name.substr(0, kNameWidth - 1) + "~";
      page_.write(row, colour, number + "  " + name);
    }
    const bool more_above = top_ > 0;
    const bool more_below = top_ + kListRows < names_.size();
    page_.write(kListTop + kListRows, ListPage::kText,
                more_above || more_below
                    ? "     " + std::to_string(names_.size()) + " FILES" +
                          (more_below ? ", MORE BELOW" : "") + (more_above ? ", MORE ABOVE" : "")
                    : std::string());
  }

  ListPage& page_;
  std::vector<std::string> names_;
  std::size_t bar_ = 0;
  std::size_t top_ = 0;
};

}  // namespace

std::optional<std::string> pick_csv_file(ListPage& page) {
  const machine::DosPath folder = frame::data_file(page.block(), {});
  std::vector<std::string> names;
  if (!page.with_failures_reported(folder, [&] {
        names = page.machine().dos().list_host_names(folder.drive, folder.directory, kCsvSuffix);
      }))
    return std::nullopt;
  page.write(ListPage::kFirstRow, ListPage::kText,
             "CSV FILES IN " + frame::data_path_text(page.block()));
  if (names.empty()) {
    page.write(kListTop, ListPage::kValue,
               "NO CSV FILES HERE: SAVE THE SPREADSHEET AS CSV IN THIS FOLDER");
    page.wait_for_a_key();
    return std::nullopt;
  }
  page.key_line("UP/DOWN  CHOOSE   ENTER  TAKE IT   OR TYPE ITS NUMBER   ESC  MENU");
  return FilePick(page, std::move(names)).run();
}

}  // namespace mailer
