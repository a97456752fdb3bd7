#include "app/list_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "app/data_folder.h"
#include "app/input_file.h"
#include "lists/list_check.h"
#include "lists/list_export.h"
#include "lists/list_import.h"
#include "lists/list_reading.h"
#include "lists/stop_at_failure.h"
#include "machine/dos.h"
#include "machine/dos_names.h"
#include "machine/whole_file.h"

namespace app {

const char* const kListUsage =
    "usage: quillsender list import FILE.csv NAME [--drive C=DIR] [--map FIELD=COLUMN ...]\n"
    "                           [--split] [--replace]\n"
    "       quillsender list export NAME [-o FILE.csv] [--drive C=DIR]\n"
    "       quillsender list check NAME [--drive C=DIR]\n"
    "\n"
    "  import  makes the mailing list NAME on drive C from a UTF-8 CSV file with a header row\n"
    "          --map FIELD=COLUMN  the field comes from the column (its heading or number)\n"
    "          --split             more than 500 records: NAME1, NAME2, ... of 500 each\n"
    "          --replace           a list of the same name is there: replace it\n"
    "  export  writes the list NAME as UTF-8 CSV to FILE.csv (standard output without -o)\n"
    "  check   reads the list NAME as MAILRUN does and reports what to mend before printing\n"
    "  --drive C=DIR  drive C is the host folder DIR (default: the user's data folder)\n";

namespace {

constexpr int kDone = 0;
constexpr int kNotLoaded = 1;
constexpr int kUnusable = 2;
constexpr char kDrive = 'C';

struct ListArgs {
  std::string tool;
  std::vector<std::string> names;  // the positional arguments after the tool
  std::optional<std::filesystem::path> drive;
  std::optional<std::filesystem::path> output;
  std::vector<std::pair<std::string, std::string>> maps;
  bool split = false;
  bool replace = false;
  bool help = false;
};

int unusable(const std::string& tool, const std::string& what) {
  std::cerr << "quillsender: list " << tool << ": " << what << "\n";
  return kUnusable;
}

// "NAME=VALUE" split at its first "=".
bool split_pair(std::string_view text, std::pair<std::string, std::string>& pair) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  pair = {std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
  return true;
}

bool parse_list_args(const std::vector<std::string>& args, ListArgs& parsed, std::string& error) {
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return error = arg + " needs a value", false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help") {
      parsed.help = true;
    } else if (arg == "--split") {
      parsed.split = true;
    } else if (arg == "--replace") {
      parsed.replace = true;
    } else if (arg == "--drive") {
      std::pair<std::string, std::string> drive;
      if (!value(text)) return false;
      if (!split_pair(text, drive) || (drive.first != "C" && drive.first != "c") ||
          drive.second.empty())
        return error = "--drive " + text + ": expects C=DIR (the lists are on drive C)", false;
      parsed.drive = drive.second;
    } else if (arg == "--map") {
      std::pair<std::string, std::string> map;
      if (!value(text)) return false;
      if (!split_pair(text, map)) return error = "--map " + text + ": expects FIELD=COLUMN", false;
      parsed.maps.push_back(std::move(map));
    } else if (arg == "-o") {
      if (!value(text)) return false;
      parsed.output = text;
    } else if (arg.starts_with("-") && arg.size() > 1) {
      return error = "unknown option " + arg, false;
    } else {
      positional.push_back(arg);
    }
  }
  if (parsed.help) return true;
  if (positional.empty()) return error = "name a tool: import, export or check", false;
  parsed.tool = positional.front();
  parsed.names.assign(positional.begin() + 1, positional.end());
  // Each tool's own options.
  const bool import = parsed.tool == "import";
  if ((parsed.split || parsed.replace || !parsed.maps.empty()) && !import)
    return error = "--split, --replace and --map are options of list import", false;
  if (parsed.output && parsed.tool != "export")
    return error = "-o is an option of list export", false;
  return true;
}

// Drive C: the folder given, or the user's data folder, made with its samples on first use.
struct DataDrive {
  machine::Failures failures;
  machine::Dos dos{failures};

  explicit DataDrive(const std::optional<std::filesystem::path>& folder) {
    if (folder) {
      dos.map_drive(kDrive, *folder);
      return;
    }
    const auto user = user_data_folder();
    prepare_user_data_folder(user);
    dos.map_drive(kDrive, user);
  }
};

void print(std::ostream& out, const std::vector<std::string>& lines) {
  for (const auto& line : lines) out << line << "\n";
}

int import_list(const ListArgs& args) {
  if (args.names.size() != 2) return unusable("import", "expects FILE.csv and NAME");
  const std::string& csv_name = args.names[0];
  const InputFile csv = read_file(csv_name);
  if (!csv.bytes) return unusable("import", "cannot read " + csv_name + ": " + csv.why);

  lists::ImportRequest request{args.names[1], args.maps, args.split};
  lists::ImportResult result;
  machine::InputError error;
  if (!lists::plan_import(*csv.bytes, request, result, error))
    return unusable("import", error.line > 0 ? csv_name + ":" + std::to_string(error.line) + ": " +
                                                   error.message
                                             : error.message);
  DataDrive drive(args.drive);
  try {
    lists::StopAtFailure stop(drive.failures);
    const auto there = lists::lists_already_there(drive.dos, kDrive, {}, result);
    if (!there.empty() && !args.replace)
      return unusable(
          "import", "the list " + there.front() + " is there already: add --replace to replace it");
    lists::write_lists(drive.dos, kDrive, {}, result);
  } catch (const lists::Stopped& stopped) {
    return unusable("import",
                    "cannot write the list:" + lists::failure_words(stopped.failure.code));
  }
  print(std::cout, result.notes);
  print(std::cout, result.summary);
  return kDone;
}

// Reads the list NAME; prints why on standard error when it cannot be loaded.
bool load(DataDrive& drive, const std::string& name, mailrun::MailingList& list) {
  const machine::DosPath path{kDrive, {}, machine::dos_upper(name)};
  const auto outcome = lists::read_list_file(drive.dos, drive.failures, path, list);
  if (!outcome.loaded) print(std::cerr, lists::failure_report(outcome, path));
  return outcome.loaded;
}

int export_list(const ListArgs& args) {
  if (args.names.size() != 1) return unusable("export", "expects NAME");
  DataDrive drive(args.drive);
  auto list = std::make_unique<mailrun::MailingList>();
  if (!load(drive, args.names[0], *list)) return kNotLoaded;
  const std::string csv = lists::export_csv(*list);
  if (!args.output) {
    std::cout << csv;
    return kDone;
  }
  if (!machine::write_whole_file(*args.output, csv))
    return unusable("export", "cannot write " + args.output->string());
  return kDone;
}

int check_list(const ListArgs& args) {
  if (args.names.size() != 1) return unusable("check", "expects NAME");
  DataDrive drive(args.drive);
  const machine::DosPath path{kDrive, {}, machine::dos_upper(args.names[0])};
  const lists::CheckReport report = lists::check_list(drive.dos, drive.failures, path);
  print(report.loaded ? std::cout : std::cerr, report.lines);
  return report.loaded ? kDone : kNotLoaded;
}

}  // namespace

bool is_list_command(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "list";
}

int run_list_command(const std::vector<std::string>& args) {
  ListArgs parsed;
  std::string error;
  if (!parse_list_args(args, parsed, error)) {
    std::cerr << "quillsender: list: " << error << "\n" << kListUsage;
    return kUnusable;
  }
  if (parsed.help) {
    std::cout << kListUsage;
    return kDone;
  }
  if (parsed.tool == "import") return import_list(parsed);
  if (parsed.tool == "export") return export_list(parsed);
  if (parsed.tool == "check") return check_list(parsed);
  std::cerr << "quillsender: list: unknown tool " << parsed.tool << "\n" << kListUsage;
  return kUnusable;
}

}  // namespace app
