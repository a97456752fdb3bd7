#include "app/list_args.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace app {

const char* const kListUsage =
    "usage: quillsender list import FILE.csv NAME [--drive C=DIR] [--map FIELD=COLUMN ...]\n"
    "                           [--separator C] [--encoding NAME] [--keep-case]\n"
    "                           [--split] [--replace]\n"
    "       quillsender list export NAME [-o FILE.csv] [--drive C=DIR]\n"
    "       quillsender list check NAME [--drive C=DIR]\n"
    "       quillsender list sort NAME... --by zip|name|city|class [--into NEW] [--replace]\n"
    "                           [--drive C=DIR]\n"
    "       quillsender list duplicates NAME... [--households] [--remove --into NEW]\n"
    "                           [--replace] [--drive C=DIR]\n"
    "       quillsender list zips NAME... [--min N] [-o FILE.csv] [--drive C=DIR]\n"
    "\n"
    "  import  makes the mailing list NAME on drive C from a CSV file with a header row, and\n"
    "          checks it as list check does\n"
    "          --map FIELD=COLUMN  the field comes from the column (its heading or number);\n"
    "                              FIELD \"street 2\" is a second address line (Apt, Suite),\n"
    "                              joined onto the street\n"
    "          --separator C       the fields are separated by C: , ; tab or |\n"
    "                              (default: found in the header row)\n"
    "          --encoding NAME     the file is not UTF-8 but NAME, an iconv name:\n"
    "                              windows-1252 (Excel's plain CSV), iso-8859-1, utf-16, ...\n"
    "          --keep-case         names, streets, cities, state and class codes as the file\n"
    "                              has them (default: in capitals, as MAILRUN compares them)\n"
    "          --split             more than 500 records: NAME1, NAME2, ... of 500 each, all\n"
    "                              written or none\n"
    "          --replace           lists of the names written are there: replace them\n"
    "  export  writes the list NAME as UTF-8 CSV to FILE.csv (standard output without -o)\n"
    "  check   reads the list NAME as MAILRUN does and reports what to mend before printing\n"
    "\n"
    "  sort, duplicates and zips take the lists of one mailing (NAME... in the order they\n"
    "  print, at most 100 lists and 50,000 records); a list that cannot be loaded is named with\n"
    "  its reason and nothing is written; lists are written all or none, NEW1, NEW2, ... of 500\n"
    "  records each, and lists of those names are replaced only with --replace\n"
    "  sort        --by zip: 5-digit ZIP, then ZIP+4, then last and first name (no ZIP last);\n"
    "              --by name: last, first, ZIP; --by city, --by class: that, then as by zip;\n"
    "              case-blind, digits as numbers, equal records in their order; --into NEW\n"
    "              writes NEW1, NEW2, ...; without it one list is sorted in place\n"
    "  duplicates  prints each group of records of the same person (last and first name,\n"
    "              street and ZIP alike after capitals, blanks and punctuation are folded and\n"
    "              STREET/ST, AVENUE/AVE, ROAD/RD, APARTMENT/APT and the like taken as one)\n"
    "              --households  the same street and ZIP code\n"
    "              --remove --into NEW  writes the lists without the later ones of each group\n"
    "  zips        the bundle report: pieces per 5-digit ZIP and 3-digit prefix, the ZIP codes\n"
    "              of fewer than N pieces (--min N, 10 unless told) in the mixed bundle, the\n"
    "              total; -o FILE.csv writes it as CSV\n"
    "  --drive C=DIR  drive C is the host folder DIR (default: the user's data folder)\n"
    "\n"
    "  NAME is 1 to 8 letters A to Z, digits or ! # $ % & ' ( ) - @ ^ _ ` { } ~, no extension.\n"
    "  Second address lines (Address 2, Apt, Suite, ...) are joined onto the street. A ZIP code\n"
    "  of 4 (or 8) digits in a state whose ZIP codes begin with 0 (CT MA ME NH NJ RI VT AE) gets\n"
    "  back the zero a spreadsheet dropped; a field longer than 255 characters is cut. Each\n"
    "  change is reported, and lists that cannot all be written are not written at all.\n";

namespace {

struct ToolName {
  std::string_view name;
  ListTool tool;
};
constexpr ToolName kTools[] = {
    {"import", ListTool::kImport},         {"export", ListTool::kExport},
    {"check", ListTool::kCheck},           {"sort", ListTool::kSort},
    {"duplicates", ListTool::kDuplicates}, {"zips", ListTool::kZips},
};

// "NAME=VALUE" split at its first "=".
bool split_pair(std::string_view text, std::pair<std::string, std::string>& pair) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  pair = {std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
  return true;
}

using Apply = bool (*)(ListArgs& args, const std::string& value, std::string& error);

struct SeparatorName {
  std::string_view given;
  char separator;
};
constexpr SeparatorName kSeparators[] = {
    {",", ','}, {";", ';'}, {"|", '|'}, {"tab", '\t'}, {"\\t", '\t'}, {"\t", '\t'},
};

constexpr unsigned of(ListTool tool) {
  return 1u << static_cast<unsigned>(tool);
}
constexpr unsigned kAllTools = of(ListTool::kImport) | of(ListTool::kExport) |
                               of(ListTool::kCheck) | of(ListTool::kSort) |
                               of(ListTool::kDuplicates) | of(ListTool::kZips);
constexpr unsigned kWritingMailing = of(ListTool::kSort) | of(ListTool::kDuplicates);

// Each option: its name, whether a value follows it, the tools that take it, what it sets, and
// the message for a tool that does not take it when the tools' names do not say it well.
struct OptionRow {
  std::string_view name;
  bool takes_value;
  unsigned tools;  // of(tool) | ...
  Apply apply;
  std::string_view elsewhere;
};

constexpr std::string_view kImportOnly = "--split, --replace and --map are options of list import";

const OptionRow kOptions[] = {
    {"--drive",
     true,
     kAllTools,
     [](ListArgs& args, const std::string& value, std::string& error) {
       std::pair<std::string, std::string> drive;
       if (!split_pair(value, drive) || (drive.first != "C" && drive.first != "c") ||
           drive.second.empty())
         return error = "--drive " + value + ": expects C=DIR (the lists are on drive C)", false;
       args.drive = drive.second;
       return true;
     },
     {}},
    {"--map", true, of(ListTool::kImport),
     [](ListArgs& args, const std::string& value, std::string& error) {
       std::pair<std::string, std::string> map;
       if (!split_pair(value, map))
         return error = "--map " + value + ": expects FIELD=COLUMN", false;
       args.maps.push_back(std::move(map));
       return true;
     },
     kImportOnly},
    {"--split", false, of(ListTool::kImport),
     [](ListArgs& args, const std::string&, std::string&) { return args.split = true; },
     kImportOnly},
    {"--replace",
     false,
     of(ListTool::kImport) | kWritingMailing,
     [](ListArgs& args, const std::string&, std::string&) { return args.replace = true; },
     {}},
    {"--separator",
     true,
     of(ListTool::kImport),
     [](ListArgs& args, const std::string& value, std::string& error) {
       for (const SeparatorName& name : kSeparators)
         if (name.given == value) return args.separator = name.separator, true;
       return error = "--separator " + value + ": expects , ; tab or |", false;
     },
     {}},
    {"--encoding",
     true,
     of(ListTool::kImport),
     [](ListArgs& args, const std::string& value, std::string& error) {
       if (value.empty()) return error = "--encoding needs an iconv name, as windows-1252", false;
       args.encoding = value;
       return true;
     },
     {}},
    {"--keep-case",
     false,
     of(ListTool::kImport),
     [](ListArgs& args, const std::string&, std::string&) { return args.keep_case = true; },
     {}},
    {"-o",
     true,
     of(ListTool::kExport) | of(ListTool::kZips),
     [](ListArgs& args, const std::string& value, std::string&) {
       args.output = value;
       return true;
     },
     {}},
    {"--by",
     true,
     of(ListTool::kSort),
     [](ListArgs& args, const std::string& value, std::string& error) {
       for (const char* key : {"zip", "name", "city", "class"})
         if (value == key) return args.sort_key = value, true;
       return error = "--by " + value + ": expects zip, name, city or class", false;
     },
     {}},
    {"--into",
     true,
     kWritingMailing,
     [](ListArgs& args, const std::string& value, std::string&) {
       args.into = value;
       return true;
     },
     {}},
    {"--households",
     false,
     of(ListTool::kDuplicates),
     [](ListArgs& args, const std::string&, std::string&) { return args.households = true; },
     {}},
    {"--remove",
     false,
     of(ListTool::kDuplicates),
     [](ListArgs& args, const std::string&, std::string&) { return args.remove = true; },
     {}},
    {"--min",
     true,
     of(ListTool::kZips),
     [](ListArgs& args, const std::string& value, std::string& error) {
       int pieces = 0;
       const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), pieces);
       if (ec != std::errc() || end != value.data() + value.size() || pieces < 1 || pieces > 50000)
         return error = "--min " + value + ": expects a number of pieces from 1 to 50000", false;
       args.min_pieces = pieces;
       return true;
     },
     {}},
};

// "--encoding is an option of list import", "... of list export and list zips".
std::string refusal(const OptionRow& option) {
  if (!option.elsewhere.empty()) return std::string(option.elsewhere);
  std::vector<std::string> tools;
  for (const ToolName& entry : kTools)
    if ((option.tools & of(entry.tool)) != 0) tools.push_back("list " + std::string(entry.name));
  std::string text;
  for (std::size_t n = 0; n < tools.size(); ++n)
    text += (n == 0 ? "" : n + 1 == tools.size() ? " and " : ", ") + tools[n];
  return std::string(option.name) + " is an option of " + text;
}

const OptionRow* find_option(std::string_view name) {
  for (const OptionRow& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

bool parse_list_args(const std::vector<std::string>& args, ListArgs& parsed, std::string& error) {
  std::vector<std::string> positional;
  std::vector<const OptionRow*> given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      parsed.help = true;
      continue;
    }
    const OptionRow* option = find_option(arg);
    if (option == nullptr) {
      if (arg.starts_with("-") && arg.size() > 1) return error = "unknown option " + arg, false;
      positional.push_back(arg);
      continue;
    }
    std::string value;
    if (option->takes_value) {
      if (i + 1 >= args.size()) return error = arg + " needs a value", false;
      value = args[++i];
    }
    if (!option->apply(parsed, value, error)) return false;
    given.push_back(option);
  }
  if (parsed.help) return true;
  if (positional.empty())
    return error = "name a tool: import, export, check, sort, duplicates or zips", false;
  parsed.tool_name = positional.front();
  const auto tool = std::find_if(std::begin(kTools), std::end(kTools),
                                 [&](const ToolName& t) { return t.name == parsed.tool_name; });
  if (tool == std::end(kTools)) return error = "unknown tool " + parsed.tool_name, false;
  parsed.tool = tool->tool;
  parsed.names.assign(positional.begin() + 1, positional.end());
  for (const OptionRow* option : given)
    if ((option->tools & of(parsed.tool)) == 0) return error = refusal(*option), false;
  return true;
}

}  // namespace app
