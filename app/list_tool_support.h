// What the list tools on the command line share: their exit statuses, drive C, messages, and
// writing lists all or none with the signals that end a run held back.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/list_args.h"
#include "app/stop_signals.h"
#include "lists/list_import.h"
#include "machine/dos.h"
#include "machine/failure.h"

namespace app {

inline constexpr int kListDone = 0;
inline constexpr int kListNotLoaded = 1;
inline constexpr int kListUnusable = 2;
inline constexpr char kListDrive = 'C';

// "quillsender: list TOOL: WHAT" on standard error; the answer is exit status 2.
int list_unusable(const ListArgs& args, const std::string& what);

void print_lines(std::ostream& out, const std::vector<std::string>& lines);

// "CLUB", "CLUB1 and CLUB2", "CLUB1, CLUB2 and CLUB3".
std::string names_of(const std::vector<lists::ListPart>& lists);

// Drive C: the folder given, or the user's data folder, made with its samples on first use.
struct DataDrive {
  machine::Failures failures;
  machine::Dos dos{failures};
  explicit DataDrive(const std::optional<std::filesystem::path>& folder);
};

// Writes the lists all or none into drive C's root, after `replace` says lists of their names
// may go. 0 when written; else the exit status, its message given. A signal held back by
// `signals` ends the run there, with nothing written.
int write_all_or_none(const ListArgs& args, DataDrive& drive,
                      const std::vector<lists::ListPart>& lists, bool replace,
                      StopSignals& signals);

}  // namespace app
