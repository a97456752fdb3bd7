#include "app/list_command.h"

#include <signal.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "app/data_folder.h"
#include "app/input_file.h"
#include "app/install_layout.h"
#include "app/list_args.h"
#include "app/list_mailing_tools.h"
#include "app/list_tool_support.h"
#include "app/output_file.h"
#include "app/stop_signals.h"
#include "lists/list_check.h"
#include "lists/list_export.h"
#include "lists/list_import.h"
#include "lists/list_names.h"
#include "lists/list_reading.h"
#include "lists/stop_at_failure.h"
#include "machine/dos.h"

namespace app {
namespace {

// What to do after the import: mend what the check found, or print.
std::string next_step(const lists::ImportResult& result, const lists::WrittenCheck& check) {
  const std::string names = names_of(result.lists);
  if (check.findings > 0)
    return "next: mend what the check found (in the CSV file, then import it again with "
           "--replace), and see the list again with quillsender list check " +
           result.lists.front().name;
  return "next: print the cards from MAILER (PRINT TOTAL MAILER or another print job) with the "
         "list " +
         names;
}

int import_list(const ListArgs& args) {
  if (args.names.size() != 2) return list_unusable(args, "expects FILE.csv and NAME");
  // From here a signal that ends the run is held back until no list is half made: the import
  // then ends as the signal would have, with nothing written.
  StopSignals signals;
  const std::string& csv_name = args.names[0];
  const InputFile csv = read_file(csv_name);
  if (!csv.bytes) return list_unusable(args, "cannot read " + csv_name + ": " + csv.why);

  lists::ImportRequest request{args.names[1], args.maps, args.split};
  request.csv = {args.separator, args.encoding};
  request.letter_case = args.keep_case ? lists::Case::kAsInTheFile : lists::Case::kCapitals;
  lists::ImportResult result;
  machine::InputError error;
  if (!lists::plan_import(*csv.bytes, request, result, error))
    return list_unusable(
        args, error.line > 0 ? csv_name + ":" + std::to_string(error.line) + ": " + error.message
                             : error.message);
  DataDrive drive(args.drive);
  if (const int status = write_all_or_none(args, drive, result.lists, args.replace, signals))
    return status;
  print_lines(std::cout, lists::note_lines(result));
  print_lines(std::cout, result.summary);
  const lists::WrittenCheck check =
      lists::check_written(drive.dos, drive.failures, kListDrive, {}, result.lists);
  print_lines(std::cout, check.lines);
  std::cout << next_step(result, check) << "\n";
  return kListDone;
}

// The list's path, or nothing (with the message) for a name that breaks the rule.
std::optional<machine::DosPath> list_path(const ListArgs& args, const std::string& name) {
  if (!lists::is_list_name(name)) {
    list_unusable(args, lists::list_name_refusal(name));
    return std::nullopt;
  }
  return machine::DosPath{kListDrive, {}, lists::list_file_name(name)};
}

int export_list(const ListArgs& args) {
  if (args.names.size() != 1) return list_unusable(args, "expects NAME");
  const auto path = list_path(args, args.names[0]);
  if (!path) return kListUnusable;
  DataDrive drive(args.drive);
  auto list = std::make_unique<mailrun::MailingList>();
  const auto outcome = lists::read_list_file(drive.dos, drive.failures, *path, *list);
  if (!outcome.loaded) {
    print_lines(std::cerr, lists::failure_report(outcome, *path));
    return kListNotLoaded;
  }
  const std::string csv = lists::export_csv(*list);
  if (!args.output) {
    std::cout << csv;
    return kListDone;
  }
  // A device or a pipe takes the CSV as it comes; a file is written whole or not at all.
  if (const std::string why = write_output_file(*args.output, csv); !why.empty())
    return list_unusable(args, "cannot write " + args.output->string() + ": " + why);
  return kListDone;
}

int check_list(const ListArgs& args) {
  if (args.names.size() != 1) return list_unusable(args, "expects NAME");
  const auto path = list_path(args, args.names[0]);
  if (!path) return kListUnusable;
  DataDrive drive(args.drive);
  const lists::CheckReport report = lists::check_list(drive.dos, drive.failures, *path);
  print_lines(report.loaded ? std::cout : std::cerr, report.lines);
  return report.loaded ? kListDone : kListNotLoaded;
}

int run_tool(const ListArgs& args) {
  switch (args.tool) {
    case ListTool::kImport:
      return import_list(args);
    case ListTool::kExport:
      return export_list(args);
    case ListTool::kCheck:
      return check_list(args);
    case ListTool::kSort:
      return sort_mailing(args);
    case ListTool::kDuplicates:
      return find_duplicates(args);
    case ListTool::kZips:
      return count_zips(args);
  }
  return kListUnusable;
}

// The tool's help, or every tool's, and where the command line is described.
int show_help(const ListArgs& args) {
  std::cout << list_help(args.tool_name) << "\nThe command line is described in "
            << command_line_description().string() << ".\n";
  return kListDone;
}

}  // namespace

bool is_list_command(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "list";
}

int run_list_command(const std::vector<std::string>& args) {
  ListArgs parsed;
  std::string error;
  if (!parse_list_args(args, parsed, error)) {
    std::cerr << "quillsender: list: " << error << "\n" << list_usage();
    return kListUnusable;
  }
  // Standard output that cannot take what a tool writes (a closed pipe, a full disk) is told,
  // not left to end the run in silence.
  ::signal(SIGPIPE, SIG_IGN);
  const int status = parsed.help ? show_help(parsed) : run_tool(parsed);
  errno = 0;
  if (!std::cout.flush()) {
    const int why = errno;
    std::cerr << "quillsender: list" << (parsed.help ? "" : " " + parsed.tool_name)
              << ": cannot write to standard output"
              << (why != 0 ? std::string(": ") + std::strerror(why) : std::string()) << "\n";
    return kListUnusable;
  }
  return status;
}

}  // namespace app
