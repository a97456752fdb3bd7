/*
 * Gives the list tools their messages, their drive C and the one way they write lists. A DataDrive
 * holds the drive together with its failures, and write_all_or_none works on both, turning a
 * failure into a message and an exit status.
 */
#include "app/list_tool_support.h"

#include <iostream>

#include "app/data_folder.h"
#include "lists/list_reading.h"
#include "lists/stop_at_failure.h"

namespace app {

int list_unusable(const ListArgs& args, const std::string& what) {
  std::cerr << "quillsender: list " << args.tool_name << ": " << what << "\n";
  return kListUnusable;
}

void print_lines(std::ostream& out, const std::vector<std::string>& lines) {
  for (const auto& line : lines) out << line << "\n";
}

std::string names_of(const std::vector<lists::ListPart>& lists) {
  std::string text;
  // The test for the first list comes before the test for the last, so a single list, which is
  // both, gets no " and " in front.
  for (std::size_t n = 0; n < lists.size(); ++n)
    text += (n == 0 ? "" : n + 1 == lists.size() ? " and " : ", ") + lists[n].name;
  return text;
}

DataDrive::DataDrive(const std::optional<std::filesystem::path>& folder) {
  // A folder given is mapped as it is, and the early return leaves the user's data folder neither
  // prepared nor touched.
  if (folder) {
    dos.map_drive(kListDrive, *folder);
    return;
  }
  const auto user = user_data_folder();
  prepare_user_data_folder(user);
  dos.map_drive(kListDrive, user);
}

int write_all_or_none(const ListArgs& args, DataDrive& drive,
                      const std::vector<lists::ListPart>& lists, bool replace,
                      StopSignals& signals) {
  // Lives outside the try because write_lists keeps the name of the list in hand here, and the
  // handler needs it for the message.
  std::string writing;
  try {
    lists::StopAtFailure stop(drive.failures);
    const auto there = lists::lists_already_there(drive.dos, kListDrive, {}, lists);
    if (!there.empty() && !replace)
      return list_unusable(
          args, "the list " + there.front() + " is there already: add --replace to replace it");
    // The callback answers false once a signal has arrived, which makes write_lists give up; only
    // then is the signal let through to end the run.
    if (!lists::write_lists(drive.dos, kListDrive, {}, lists, writing,
                            [&] { return !signals.arrived(); }))
      signals.end_by_signal();
  } catch (const lists::Stopped& stopped) {
    return list_unusable(args, "cannot write the list " + writing + ":" +
                                   lists::failure_words(stopped.failure.code) +
                                   "; no list was written, and lists of those names are as they "
                                   "were");
  }
  return kListDone;
}

}  // namespace app
