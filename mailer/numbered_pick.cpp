/*
 * Shows a list in a window and lets the user pick from it, in one loop that redraws, reads an
 * entry and acts on it. An entry comes back either as a command key, which moves the bar, toggles
 * a mark or leaves, or as typed text, which is a number or, when empty, the end of the picking.
 * Bar, marks and results are indices from 0, while the numbers shown and typed are one higher. The
 * list must hold at least one name.
 */
#include "mailer/numbered_pick.h"

#include <algorithm>
#include <charconv>

#include "frame/field_entry.h"
#include "frame/rules.h"

namespace mailer {
namespace {

namespace keys = machine::keys;

constexpr int kListTop = 5;
constexpr int kListRows = 12;  // rows 5 to 16
constexpr int kNumberRow = 18;
// Three digits reach number 999; a name further down can still be taken with the bar.
constexpr int kNumberLength = 3;

// Space is not among these keys, so no mark is set while a single name is picked.
const frame::FieldSettings kOneFields{
    "", {keys::kUp, keys::kDown, keys::kPgUp, keys::kPgDn, keys::kEsc}};
const frame::FieldSettings kSeveralFields{
    "", {keys::kUp, keys::kDown, keys::kPgUp, keys::kPgDn, keys::kEsc, keys::kSpace}};

class NumberedPick {
 public:
  NumberedPick(ListPage& page, const std::vector<std::string>& names, Picking picking,
               const std::string& what)
      : page_(page), names_(names), picking_(picking), what_(what), marked_(names.size(), false) {}

  std::optional<std::vector<std::size_t>> run() {
    for (;;) {
      show();
      page_.write(kNumberRow, ListPage::kText, what_ + " NUMBER ..............");
      const frame::FieldOutcome answer = frame::field_entry(
          page_.machine(), picking_ == Picking::kOne ? kOneFields : kSeveralFields, kNumberRow,
          ListPage::kAnswerColumn, kNumberLength, frame::EndAllowed::kNo);
      if (answer.is_command(keys::kEsc)) return std::nullopt;
      if (answer.is_command(keys::kSpace)) {
        marked_[bar_] = !marked_[bar_];
        continue;
      }
      if (answer.is_command()) {
        move(*answer.command);
        continue;
      }
      if (answer.text.empty()) return picked();
      const auto number = number_of(answer.text);
      if (!number) {
        frame::sound(page_.machine(), frame::tone::kRefusedKey);
        page_.write(ListPage::kMessageRow, ListPage::kProblem,
                    "THERE IS NO " + what_ + " NUMBER " + answer.text + ": TYPE 1 TO " +
                        std::to_string(names_.size()));
        continue;
      }
      if (picking_ == Picking::kOne) return std::vector<std::size_t>{*number};
      marked_[*number] = !marked_[*number];
      // The bar follows the number typed, so the next redraw shows the new mark even if the name
      // stood outside the window.
      bar_ = *number;
    }
  }

 private:
  // Marks are read in list order, whatever order they were set in. The fallback to the bar also
  // serves the single pick, which has no marks.
  std::vector<std::size_t> picked() const {
    std::vector<std::size_t> indices;
    for (std::size_t n = 0; n < names_.size(); ++n)
      if (marked_[n]) indices.push_back(n);
    if (indices.empty()) indices.push_back(bar_);
    return indices;
  }

  std::optional<std::size_t> number_of(const std::string& text) const {
    std::size_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses text with a tail, such as 12A, where reading stops at the A. Leading
    // zeros pass: 007 gives index 6.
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
    // Unlike Up and Down, the page keys stop at the ends: PgUp from index 5 gives 0, and among 30
    // names PgDn from 20 gives 29. The comparison comes before the subtraction because an unsigned
    // index would wrap below 0.
    if (key == keys::kPgUp) bar_ = bar_ > page ? bar_ - page : 0;
    if (key == keys::kPgDn) bar_ = std::min(last, bar_ + page);
    page_.write(ListPage::kMessageRow, ListPage::kText, {});
  }

  // The window of the list that holds the bar, the bar's row highlighted, marks before the
  // numbers.
  void show() {
    if (bar_ < top_) top_ = bar_;
    // The window moves just far enough: with top 0 and the bar on index 12, top becomes 1 and the
    // bar stands on the last row.
    if (bar_ >= top_ + kListRows) top_ = bar_ - kListRows + 1;
    for (int n = 0; n < kListRows; ++n) {
      const std::size_t at = top_ + static_cast<std::size_t>(n);
      const int row = kListTop + n;
      if (at >= names_.size()) {
        page_.write(row, ListPage::kText, {});
        continue;
      }
      std::string number = std::to_string(at + 1);
      // From 1000 on the padding would be negative, and huge once cast, so it is held at 0.
      number.insert(0, static_cast<std::size_t>(std::max(0, 3 - static_cast<int>(number.size()))),
                    ' ');
      // Picking several, a mark column stands before the numbers.
      if (picking_ == Picking::kSeveral) number.insert(0, marked_[at] ? "*" : " ");
      std::string name = page_.shown(names_[at], ListPage::Letters::kAsTheyAre);
      const std::size_t room = ListPage::kWidth - number.size() - 2;
      if (name.size() > room) name = name.substr(0, room - 1) + "~";
      const machine::Colour colour = at == bar_ ? ListPage::kBar : ListPage::kValue;
      page_.write(row, colour, number + "  " + name);
    }
    const bool more_above = top_ > 0;
    const bool more_below = top_ + kListRows < names_.size();
    std::string counts;
    if (more_above || more_below)
      counts = "     " + std::to_string(names_.size()) + " " + what_ + "S" +
               (more_below ? ", MORE BELOW" : "") + (more_above ? ", MORE ABOVE" : "");
    if (picking_ == Picking::kSeveral) {
      const auto count = std::count(marked_.begin(), marked_.end(), true);
      counts += (counts.empty() ? "     " : ", ") + std::to_string(count) + " MARKED";
    }
    page_.write(kListTop + kListRows, ListPage::kText, counts);
  }

  ListPage& page_;
  // Held by reference, and marked_ is sized from it once, so the list must keep its size during
  // the run.
  const std::vector<std::string>& names_;
  Picking picking_;
  std::string what_;
  std::vector<bool> marked_;
  std::size_t bar_ = 0;
  std::size_t top_ = 0;
};

}  // namespace

std::optional<std::vector<std::size_t>> pick_numbered(ListPage& page,
                                                      const std::vector<std::string>& names,
                                                      Picking picking, const std::string& what) {
  return NumberedPick(page, names, picking, what).run();
}

}  // namespace mailer
