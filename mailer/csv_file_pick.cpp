/*
 * Lists the CSV files of the data folder and hands the choosing to pick_numbered. A failed
 * listing, an empty folder and Esc all come back as nothing, so the caller cannot tell them apart.
 */
#include "mailer/csv_file_pick.h"

#include <vector>

#include "frame/rules.h"
#include "mailer/numbered_pick.h"

namespace mailer {
namespace {

constexpr std::string_view kCsvSuffix = ".csv";
constexpr int kListTop = 5;

}  // namespace

std::optional<std::string> pick_csv_file(ListPage& page) {
  const machine::DosPath folder = frame::data_file(page.block(), {});
  std::vector<std::string> names;
  // The lambda fills names by reference, so the list may be used only once this call has returned
  // true.
  if (!page.with_failures_reported(folder, [&] {
        names = page.machine().dos().list_host_names(folder.drive, folder.directory, kCsvSuffix);
      }))
    return std::nullopt;
  page.write(ListPage::kFirstRow, ListPage::kText,
             "CSV FILES IN " + frame::data_path_text(page.block()));
  if (names.empty()) {
    // The spreadsheet saves into a folder of the computer's own: that folder is named.
    page.write(kListTop, ListPage::kValue,
               "NO CSV FILES HERE: SAVE THE SPREADSHEET AS CSV IN THE FOLDER");
    const std::string host = page.machine().dos().host_folder(folder.drive, folder.directory);
    const auto rows = rows_of(page.shown(host, ListPage::Letters::kAsTheyAre));
    // A long folder path is broken into rows, of which the first two at most are shown.
    for (std::size_t n = 0; n < rows.size() && n < 2; ++n)
      page.write(kListTop + 1 + static_cast<int>(n), ListPage::kValue, rows[n]);
    page.wait_for_a_key();
    return std::nullopt;
  }
  page.key_line("UP/DOWN  CHOOSE   ENTER  TAKE IT   OR TYPE ITS NUMBER   ESC  MENU");
  const auto picked = pick_numbered(page, names, Picking::kOne, "FILE");
  if (!picked) return std::nullopt;
  // pick_numbered gives positions in names counted from 0; with Picking::kOne the first is the one
  // wanted. The result is a bare file name without its folder.
  return names[picked->front()];
}

}  // namespace mailer
