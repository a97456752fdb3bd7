/*
 * Joins chosen lists of the data path into one mailing, lets the user drop duplicates, sorts the
 * rest and writes it as new lists. The records stay in memory from the reading on, and nothing is
 * written until the last question is answered, so going back costs only the answers given. The
 * duplicate groups and the records kept are pointers into the mailing that was read, which
 * therefore must not change while they are in use. The number dropped is counted along the way for
 * the closing report.
 */
#include "mailer/mailing_item.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/chooser.h"
#include "frame/counted.h"
#include "frame/field_entry.h"
#include "frame/rules.h"
#include "lists/bundles.h"
#include "lists/duplicates.h"
#include "lists/list_names.h"
#include "lists/mailing.h"
#include "lists/mailing_order.h"
#include "machine/dos_names.h"
#include "mailer/list_page.h"
#include "mailer/numbered_pick.h"
#include "mailer/scrolled_rows.h"

namespace mailer {
namespace {

namespace keys = machine::keys;

constexpr int kGroupFirstRow = 5;
// Two rows above the message row, where a refused name is explained while the question stays.
constexpr int kNameRow = 17;
constexpr int kStemLength = 7;  // the stem and a digit make a list name of 8
constexpr std::string_view kListsPattern = "*. ";

// Esc comes back as a command, and the name question takes it as going back.
const frame::FieldSettings kQuestionFields{"", {keys::kEsc}};

// Serves one run: mailing_ and dropped_ are filled by the early steps and read by the later ones.
class MailingPage {
 public:
  // The folder is taken from the common block once, so reading, looking for names and writing all
  // use the same one.
  explicit MailingPage(machine::Machine& machine)
      : page_(machine, "MAILING"), folder_(frame::data_file(machine.block(), {})) {}

  std::string run() {
    page_.draw();
    if (!read_the_mailing()) return {};
    const char by =
        page_.choice("SORT THE MAILING BY ZIP CODE (Z), AS BULK MAIL GOES, OR BY NAME (N) ?", "ZN");
    // Has to come before the key is chosen, as Esc would otherwise pass for a sort by name.
    if (by == 0) return {};
    const lists::SortKey key = by == 'Z' ? lists::SortKey::kZip : lists::SortKey::kName;
    const auto kept = keep_or_drop();
    if (!kept) return {};
    // A copy of the kept records alone, so that sorting and the report see the mailing without
    // what was dropped. The order refers to records by pointer, so this copy must stay alive and
    // unchanged until new_lists() has made the parts.
    lists::Mailing sorted_mailing;
    for (const lists::MailingRecord* record : *kept) sorted_mailing.records.push_back(*record);
    sorted_mailing.names = mailing_.names;
    const auto order = lists::sorted(sorted_mailing, key);
    std::vector<lists::ListPart> parts;
    if (!new_lists(order, parts)) return {};
    if (!page_.write_all_or_none(folder_, parts)) return {};
    report(sorted_mailing, parts, key);
    return done_line(parts);
  }

 private:
  // The lists of the data path, the ones of the mailing marked; then read as one mailing.
  bool read_the_mailing() {
    std::vector<std::string> names;
    if (!page_.with_failures_reported(folder_, [&] {
          names = page_.machine().dos().list(folder_.drive, folder_.directory, kListsPattern);
        }))
      return false;
    // The empty file MAILRUN's list load leaves in the data path is no list of the mailing.
    std::erase(names, std::string(frame::placeholder_file(frame::Chooser::kMailrunLoad)));
    page_.write(ListPage::kFirstRow, ListPage::kText,
                "THE LISTS OF THE MAILING, IN " + frame::data_path_text(page_.block()));
    // Tested after the erase, so a folder with nothing but that empty file counts as having no
    // lists.
    if (names.empty()) {
      page_.write(5, ListPage::kValue, "NO LISTS HERE: IMPORT ONE FROM A CSV FILE FIRST");
      page_.wait_for_a_key();
      return false;
    }
    page_.key_line("UP/DOWN  CHOOSE   SPACE OR NUMBER  MARK   ENTER  GO ON   ESC  MENU");
    const auto picked = pick_numbered(page_, names, Picking::kSeveral, "LIST");
    if (!picked) return false;
    std::vector<std::string> chosen;
    // The picks are places in names, which must keep its order between the pick and this loop.
    for (const std::size_t n : *picked) chosen.push_back(names[n]);

    page_.clear_rows(ListPage::kFirstRow, ListPage::kKeyRow);
    std::vector<std::string> why;
    // The outcome comes back as a value and its explanation in why, so this step reports through
    // problem() itself.
    const lists::MailingProblem problem =
        lists::read_mailing(page_.machine().dos(), page_.machine().failures(), folder_.drive,
                            folder_.directory, chosen, mailing_, why);
    if (problem != lists::MailingProblem::kNone) {
      page_.problem(why);
      return false;
    }
    page_.write(ListPage::kFirstRow, ListPage::kValue,
                page_.shown(lists::mailing_text(mailing_, folder_.drive, folder_.directory)));
    page_.key_line("ESC  BACK TO THE MENU");
    return true;
  }

  // Each group of records of the same person, a page each: K keeps them all, D drops all but
  // the first. The records kept, in the mailing's order; nothing when the user went back.
  std::optional<std::vector<const lists::MailingRecord*>> keep_or_drop() {
    // The groups are worked out once, before the first question; the answers only collect those to
    // drop, and mailing_ itself stays whole.
    const auto groups = lists::duplicate_groups(mailing_, lists::Sameness::kPerson);
    std::vector<lists::DuplicateGroup> dropped;
    for (std::size_t n = 0; n < groups.size(); ++n) {
      show_group(groups[n], n, groups.size());
      const char answer = page_.choice("KEEP THEM ALL (K) OR DROP ALL BUT THE FIRST (D) ?", "KD");
      // Esc at a later group also gives up the answers to the earlier ones.
      if (answer == 0) return std::nullopt;
      if (answer == 'D') dropped.push_back(groups[n]);
    }
    page_.clear_rows(ListPage::kFirstRow + 1, ListPage::kLastRow);
    dropped_ = 0;
    // The first of each group stays: dropping groups of 4 and 2 records counts 3 + 1 = 4.
    for (const auto& group : dropped) dropped_ += group.size() - 1;
    return lists::without_duplicates(mailing_, dropped);
  }

  void show_group(const lists::DuplicateGroup& group, std::size_t n, std::size_t groups) {
    page_.clear_rows(ListPage::kFirstRow + 1, ListPage::kLastRow);
    page_.write(ListPage::kFirstRow + 1, ListPage::kValue,
                "GROUP " + std::to_string(n + 1) + " OF " + std::to_string(groups) +
                    ": RECORDS OF THE SAME PERSON");
    int row = kGroupFirstRow;
    for (std::size_t r = 0; r < group.size(); ++r) {
      // Both marks are seven characters wide, so the records line up under the first.
      const std::string mark = r == 0 ? "FIRST  " : "       ";
      for (const std::string& part :
           rows_of(machine::dos_upper(mark + lists::record_text(mailing_, *group[r])))) {
        // Rows 5 to 17 take the records and row 18 the remainder line, which leaves row 19 to the
        // question.
        if (row >= ListPage::kMessageRow - 1) {
          // The record at hand counts among the rest because it is not shown whole: stopping at r
          // = 8 in a group of 10 tells of 2 more.
          page_.write(row, ListPage::kText,
                      "... AND " + frame::counted(group.size() - r, "RECORD") + " MORE");
          return;
        }
        page_.write(row++, ListPage::kText, part);
      }
    }
  }

  // The name of the new lists, asked until it makes names of the rule, and the lists there
  // already replaced only when the user says so.
  bool new_lists(const std::vector<const lists::MailingRecord*>& order,
                 std::vector<lists::ListPart>& parts) {
    // Left by a break once the name is accepted and parts is filled, or by a return when the user
    // goes back.
    for (;;) {
      page_.write(kNameRow, ListPage::kText, "NAME OF THE NEW LISTS ....");
      const auto answer = frame::field_entry(page_.machine(), kQuestionFields, kNameRow,
                                             ListPage::kAnswerColumn, kStemLength);
      if (answer.is_command() || answer.text.empty()) return false;
      machine::InputError error;
      // The name rule is tried first, and lists_of() runs only for a name that passed it. It can
      // still refuse, with the reason in error.
      const bool named = lists::is_list_name(answer.text) &&
                         lists::lists_of(order, answer.text, false, parts, error);
      if (named) break;
      frame::sound(page_.machine(), frame::tone::kRefusedKey);
      // Asks the rule again to learn which of the two tests refused, since error has a message
      // only when lists_of() ran.
      const std::string why =
          lists::is_list_name(answer.text) ? error.message : lists::list_name_refusal(answer.text);
      const auto rows = rows_of(page_.shown(why));
      for (std::size_t n = 0; n < rows.size() && n < 2; ++n)
        page_.write(ListPage::kMessageRow + static_cast<int>(n), ListPage::kProblem, rows[n]);
    }
    // Looks for the names in parts, not for the typed stem, so it has to wait until the parts are
    // made.
    std::vector<std::string> there;
    if (!page_.with_failures_reported(folder_, [&] {
          there = lists::lists_already_there(page_.machine().dos(), folder_.drive,
                                             folder_.directory, parts);
        }))
      return false;
    if (there.empty()) return true;
    // With three lists there already, this names the first and adds "AND 2 MORE".
    std::string names = there.front();
    if (there.size() > 1) names += " AND " + std::to_string(there.size() - 1) + " MORE";
    return page_.yes((there.size() == 1 ? "THE LIST " : "THE LISTS ") + names +
                     (there.size() == 1 ? " IS" : " ARE") + " THERE ALREADY: REPLACE " +
                     (there.size() == 1 ? "IT" : "THEM") + " (Y/N) ?");
  }

  // The bundle report of what was written, then the new lists' names and the next step.
  void report(const lists::Mailing& written, const std::vector<lists::ListPart>& parts,
              lists::SortKey key) {
    std::vector<ShownRow> rows;
    // Counts the records after the dropping; the duplicates dropped are told beside them, not
    // included.
    add_rows(rows,
             frame::counted(written.records.size(), "RECORD") + " SORTED BY " +
                 page_.shown(std::string(lists::sort_key_words(key))) + ", " +
                 frame::counted(dropped_, "DUPLICATE") + " DROPPED",
             ListPage::kValue);
    for (const std::string& line : lists::bundle_table(lists::bundle_report(written), written))
      add_rows(rows, machine::dos_upper(line), ListPage::kText);
    std::string names;
    // Each list is given with its own count, such as "C:\NEW1 (500), C:\NEW2 (120)", in the order
    // in which they are to be printed.
    for (std::size_t n = 0; n < parts.size(); ++n)
      names += (n == 0 ? "" : ", ") +
               machine::DosPath{folder_.drive, folder_.directory, parts[n].name}.text() + " (" +
               std::to_string(parts[n].records) + ")";
    add_rows(rows, "THE NEW LISTS: " + names, ListPage::kValue);
    add_rows(rows,
             "NEXT: PRINT THEM ONE AFTER ANOTHER IN THAT ORDER WITH PRINT TOTAL MAILER OR "
             "ANOTHER PRINT JOB",
             ListPage::kValue);
    page_.clear_rows(ListPage::kFirstRow, ListPage::kKeyRow);
    show_scrolled(page_, rows, ListPage::kFirstRow, ListPage::kLastRow, "MENU");
  }

  // "WROTE 1234 RECORDS INTO C:\NEW1 TO C:\NEW3".
  std::string done_line(const std::vector<lists::ListPart>& parts) const {
    // Needs at least one part. The count is the sum over all parts, while only the first and last
    // are named.
    int records = 0;
    for (const lists::ListPart& part : parts) records += part.records;
    auto path = [&](const lists::ListPart& part) {
      return machine::DosPath{folder_.drive, folder_.directory, part.name}.text();
    };
    std::string line =
        "WROTE " + frame::counted(records, "RECORD") + " INTO " + path(parts.front());
    if (parts.size() > 1) line += " TO " + path(parts.back());
    return line;
  }

  ListPage page_;
  machine::DosPath folder_;
  // Filled by read_the_mailing(); the groups and the records kept point into it.
  lists::Mailing mailing_;
  // Set by keep_or_drop() and read by report().
  std::size_t dropped_ = 0;
};

}  // namespace

// Builds the page afresh, so a data path changed on the menu since the last call is taken up.
std::string mailing_page(machine::Machine& machine) {
  return MailingPage(machine).run();
}

}  // namespace mailer
