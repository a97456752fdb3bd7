/*
 * Turns the words of a list command into a ListArgs and builds the help from the same tables.
 * kTools holds the tools, and kOptions holds the options, each with a bit mask of the tools that
 * take it. ListParser registers every option whichever tool is named, so an option may stand
 * before the tool's name. Values are checked as they are read; parse_list_args compares the
 * options with the tool's bit only after the whole line is parsed, when the tool is known.
 */
#include "app/list_args.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "app/command_parser.h"

namespace app {

namespace {

// Each tool: its name, its usage and what the help says of it; the mailing tools share words
// of their own.
struct ToolName {
  std::string_view name;
  ListTool tool;
  // Ends in a newline. The help puts "usage: " or seven blanks before the first line only, so
  // later lines carry their own indent.
  std::string_view usage;
  // Also ends in a newline, since the help joins these texts with nothing between them.
  std::string_view words;
};

// The order here is the order of the help, of list_tool_names and of the tools named in a refusal.
// Sort, duplicates and zips must stay together with sort first, because list_usage prints their
// shared words once, just before sort.
constexpr ToolName kTools[] = {
    {"import", ListTool::kImport,
     "quillsender list import FILE.csv NAME [--drive C=DIR] [--map FIELD=COLUMN ...]\n"
     "                           [--separator C] [--encoding NAME] [--keep-case]\n"
     "                           [--split] [--replace]\n",
     "  import  makes the mailing list NAME on drive C from a CSV file with a header row, and\n"
     "          checks it as list check does\n"
     "          --map FIELD=COLUMN  the field comes from the column (its heading or number);\n"
     "                              FIELD \"street 2\" is a second address line (Apt, Suite),\n"
     "                              joined onto the street; \"full name\" a name taken\n"
     "                              apart into the first and last name\n"
     "          --separator C       the fields are separated by C: , ; tab or |\n"
     "                              (default: found in the header row)\n"
     "          --encoding NAME     the file is not UTF-8 but NAME, an iconv name:\n"
     "                              windows-1252 (Excel's plain CSV), iso-8859-1, utf-16, ...\n"
     "          --keep-case         names, streets, cities, state and class codes as the file\n"
     "                              has them (default: in capitals, as MAILRUN compares them)\n"
     "          --split             more than 500 records: NAME1, NAME2, ... of 500 each, all\n"
     "                              written or none\n"
     "          --replace           lists of the names written are there: replace them\n"},
    {"export", ListTool::kExport, "quillsender list export NAME [-o FILE.csv] [--drive C=DIR]\n",
     "  export  writes the list NAME as UTF-8 CSV to FILE.csv (standard output without -o)\n"},
    {"check", ListTool::kCheck, "quillsender list check NAME [--drive C=DIR]\n",
     "  check   reads the list NAME as MAILRUN does and reports what to mend before printing\n"},
    {"sort", ListTool::kSort,
     "quillsender list sort NAME... --by zip|name|city|class [--into NEW] [--replace]\n"
     "                           [--drive C=DIR]\n",
     "  sort        --by zip: 5-digit ZIP, then ZIP+4, then last and first name (no ZIP last);\n"
     "              --by name: last, first, ZIP; --by city, --by class: that, then as by zip;\n"
     "              case-blind, digits as numbers, equal records in their order; --into NEW\n"
     "              writes NEW1, NEW2, ...; without it one list is sorted in place\n"},
    {"duplicates", ListTool::kDuplicates,
     "quillsender list duplicates NAME... [--households] [--remove --into NEW]\n"
     "                           [--replace] [--drive C=DIR]\n",
     "  duplicates  prints each group of records of the same person (last and first name,\n"
     "              street and ZIP alike after capitals, blanks and punctuation are folded and\n"
     "              STREET/ST, AVENUE/AVE, ROAD/RD, APARTMENT/APT and the like taken as one)\n"
     "              --households  the same street and ZIP code\n"
     "              --remove --into NEW  writes the lists without the later ones of each group\n"},
    {"zips", ListTool::kZips,
     "quillsender list zips NAME... [--min N] [-o FILE.csv] [--drive C=DIR]\n",
     "  zips        the bundle report: pieces per 5-digit ZIP and 3-digit prefix, the ZIP codes\n"
     "              of fewer than N pieces (--min N, 10 unless told) in the mixed bundle, the\n"
     "              total; -o FILE.csv writes it as CSV\n"},
};

constexpr std::string_view kMailingWords =
    "  sort, duplicates and zips take the lists of one mailing (NAME... in the order they\n"
    "  print, at most 100 lists and 50,000 records); a list that cannot be loaded is named with\n"
    "  its reason and nothing is written; lists are written all or none, NEW1, NEW2, ... of 500\n"
    "  records each, and lists of those names are replaced only with --replace\n";

// The options every tool takes.
constexpr std::string_view kEveryToolWords =
    "  --drive C=DIR  drive C is the host folder DIR (default: the user's data folder)\n"
    "  --help         the tools and their options; after a tool's name, that tool's alone\n";

constexpr std::string_view kNameWords =
    "  NAME is 1 to 8 letters A to Z, digits or ! # $ % & ' ( ) - @ ^ _ ` { } ~, no extension.\n"
    "  Second address lines (Address 2, Apt, Suite, ...) are joined onto the street. A state\n"
    "  written out (Massachusetts) becomes its code. A ZIP code of 4 (or 8) digits in a state\n"
    "  whose ZIP codes begin with 0 (CT MA ME NH NJ RI VT AE) gets back the zero a spreadsheet\n"
    "  dropped; a field longer than 255 characters is cut. Each change is reported, and lists\n"
    "  that cannot all be written are not written at all.\n";

// Asked by list_help only; list_usage places the shared words by the position of sort instead.
bool is_mailing_tool(ListTool tool) {
  return tool == ListTool::kSort || tool == ListTool::kDuplicates || tool == ListTool::kZips;
}

// The match is exact, capitals included. The result points into kTools, so it stays valid for the
// whole run; null means no such tool.
const ToolName* find_tool(std::string_view name) {
  const auto tool = std::find_if(std::begin(kTools), std::end(kTools),
                                 [&](const ToolName& t) { return t.name == name; });
  return tool == std::end(kTools) ? nullptr : tool;
}

// "NAME=VALUE" split at its first "=".
bool split_pair(std::string_view text, std::pair<std::string, std::string>& pair) {
  const auto eq = text.find('=');
  // An empty name is refused but an empty value is kept: "=x" fails, "zip=" gives "zip" and "",
  // and "a=b=c" gives "a" and "b=c". On failure the pair is left as it was.
  if (eq == std::string_view::npos || eq == 0) return false;
  pair = {std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
  return true;
}

// Keeps the value (empty for an option without one), or says why not.
using Apply = bool (*)(ListArgs& args, const std::string& value, std::string& error);

struct SeparatorName {
  std::string_view given;
  char separator;
};
// A tab may be given as the word, as a backslash and a t (two characters, which a shell passes on
// when quoted), or as the tab character itself.
constexpr SeparatorName kSeparators[] = {
    {",", ','}, {";", ';'}, {"|", '|'}, {"tab", '\t'}, {"\\t", '\t'}, {"\t", '\t'},
};

// The tool's bit in an option's mask, from its place in the enum: kImport is 0 and gives 1, kSort
// is 3 and gives 8.
constexpr unsigned of(ListTool tool) {
  return 1u << static_cast<unsigned>(tool);
}
// Written out by hand: a tool added to the enum must be added here too, or --drive is refused for
// it.
constexpr unsigned kAllTools = of(ListTool::kImport) | of(ListTool::kExport) |
                               of(ListTool::kCheck) | of(ListTool::kSort) |
                               of(ListTool::kDuplicates) | of(ListTool::kZips);
// The mailing tools that can write lists. Zips only counts, so it takes neither --into nor
// --replace.
constexpr unsigned kWritingMailing = of(ListTool::kSort) | of(ListTool::kDuplicates);

// Each option: its name, the name of the value that follows it (none for a flag), the tools
// that take it, what it sets, and the message for a tool that does not take it when the tools'
// names do not say it well.
struct OptionRow {
  std::string_view name;
  // Empty marks a flag: ListParser then registers the option without a value and calls apply with
  // an empty string.
  std::string_view value_name;
  unsigned tools;  // of(tool) | ...
  // A plain function pointer, so the lambdas below capture nothing and reach their target through
  // args. False comes with error filled in.
  Apply apply;
  // Empty lets refusal() build the message from the mask.
  std::string_view elsewhere;
};

// Shown for --map and --split. A misplaced --replace gets the built message instead, since sort
// and duplicates take it as well.
constexpr std::string_view kImportOnly = "--split, --replace and --map are options of list import";

// In the lambdas the comma operator stores the message or value first and then returns what
// follows it. Applying an option again overwrites its earlier value, except for --map, which adds
// another pair. ListParser keeps pointers to these rows, so the table has to outlive each parse.
const OptionRow kOptions[] = {
    {"--drive",
     "C=DIR",
     kAllTools,
     [](ListArgs& args, const std::string& value, std::string& error) {
       std::pair<std::string, std::string> drive;
       // "C=lists" and "c=lists" both give the folder "lists"; "D=lists" and "C=" are refused.
       // Whether the folder exists is not looked at here.
       if (!split_pair(value, drive) || (drive.first != "C" && drive.first != "c") ||
           drive.second.empty())
         return error = "--drive " + value + ": expects C=DIR (the lists are on drive C)", false;
       args.drive = drive.second;
       return true;
     },
     {}},
    {"--map", "FIELD=COLUMN", of(ListTool::kImport),
     [](ListArgs& args, const std::string& value, std::string& error) {
       std::pair<std::string, std::string> map;
       if (!split_pair(value, map))
         return error = "--map " + value + ": expects FIELD=COLUMN", false;
       // Pairs stay in the order given; the field and column names are not checked here.
       args.maps.push_back(std::move(map));
       return true;
     },
     kImportOnly},
    {"--split",
     {},
     of(ListTool::kImport),
     [](ListArgs& args, const std::string&, std::string&) { return args.split = true; },
     kImportOnly},
    {"--replace",
     {},
     of(ListTool::kImport) | kWritingMailing,
     [](ListArgs& args, const std::string&, std::string&) { return args.replace = true; },
     {}},
    {"--separator",
     "C",
     of(ListTool::kImport),
     [](ListArgs& args, const std::string& value, std::string& error) {
       // The whole value must match, so "Tab" and ",," are refused. None of the rows gives 0,
       // which is kept to mean that the separator is found from the header row.
       for (const SeparatorName& name : kSeparators)
         if (name.given == value) return args.separator = name.separator, true;
       return error = "--separator " + value + ": expects , ; tab or |", false;
     },
     {}},
    {"--encoding",
     "NAME",
     of(ListTool::kImport),
     [](ListArgs& args, const std::string& value, std::string& error) {
       // An empty encoding in ListArgs is the state without the option, so an empty value could
       // not be told from it. Other names pass here unchecked.
       if (value.empty()) return error = "--encoding needs an iconv name, as windows-1252", false;
       args.encoding = value;
       return true;
     },
     {}},
    {"--keep-case",
     {},
     of(ListTool::kImport),
     [](ListArgs& args, const std::string&, std::string&) { return args.keep_case = true; },
     {}},
    {"-o",
     "FILE.csv",
     of(ListTool::kExport) | of(ListTool::kZips),
     [](ListArgs& args, const std::string& value, std::string&) {
       // Without this option output stays unset, and list export then writes to standard output.
       args.output = value;
       return true;
     },
     {}},
    {"--by",
     "KEY",
     of(ListTool::kSort),
     [](ListArgs& args, const std::string& value, std::string& error) {
       // The word itself is kept, so the code that sorts must know the same four words.
       for (const char* key : {"zip", "name", "city", "class"})
         if (value == key) return args.sort_key = value, true;
       return error = "--by " + value + ": expects zip, name, city or class", false;
     },
     {}},
    {"--into",
     "NEW",
     kWritingMailing,
     [](ListArgs& args, const std::string& value, std::string&) {
       // Taken as it stands: this table judges each option alone, so neither the rule for list
       // names nor the tie between --remove and --into is checked here.
       args.into = value;
       return true;
     },
     {}},
    {"--households",
     {},
     of(ListTool::kDuplicates),
     [](ListArgs& args, const std::string&, std::string&) { return args.households = true; },
     {}},
    {"--remove",
     {},
     of(ListTool::kDuplicates),
     [](ListArgs& args, const std::string&, std::string&) { return args.remove = true; },
     {}},
    {"--min",
     "N",
     of(ListTool::kZips),
     [](ListArgs& args, const std::string& value, std::string& error) {
       int pieces = 0;
       const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), pieces);
       // from_chars stops at the first character that does not fit, so "10x" fails the end check.
       // An empty value or one too large for an int fails through ec, and "0", "-5" and "50001"
       // fail the range.
       if (ec != std::errc() || end != value.data() + value.size() || pieces < 1 || pieces > 50000)
         return error = "--min " + value + ": expects a number of pieces from 1 to 50000", false;
       args.min_pieces = pieces;
       return true;
     },
     {}},
};

// "--encoding is an option of list import", "... of list export and list zips".
std::string refusal(const OptionRow& option) {
  // A row's own message wins over the built one.
  if (!option.elsewhere.empty()) return std::string(option.elsewhere);
  std::vector<std::string> tools;
  // Walking kTools rather than the bits gives the names in the order of the help.
  for (const ToolName& entry : kTools)
    if ((option.tools & of(entry.tool)) != 0) tools.push_back("list " + std::string(entry.name));
  std::string text;
  // The joining word goes before each name but the first. For --replace the three tools give "list
  // import, list sort and list duplicates"; for -o the two give "list export and list zips".
  for (std::size_t n = 0; n < tools.size(); ++n)
    text += (n == 0 ? "" : n + 1 == tools.size() ? " and " : ", ") + tools[n];
  return std::string(option.name) + " is an option of " + text;
}

// The list tools' parser: every tool's options, each checked where it stands and kept with
// the tools that take it; the first word that is no option names the tool, the others are the
// tool's names and files.
class ListParser {
 public:
  // The callbacks hold this object, args and given by address, so the parser must not be copied or
  // moved, and both arguments must outlive it.
  ListParser(ListArgs& args, std::vector<const OptionRow*>& given)
      : args_(args), parser_([this](const std::string& word) {
          // A lone "-" is kept as a positional word; a longer word with a leading dash is refused.
          if (word.starts_with("-") && word.size() > 1)
            throw CommandLineRefusal("unknown option " + word);
          positional_.push_back(word);
        }) {
    for (const OptionRow& option : kOptions) {
      auto apply = [this, &option, &given](const std::string& value) {
        std::string error;
        if (!option.apply(args_, value, error)) throw CommandLineRefusal(error);
        // Recorded only once the value is accepted. The tool may not be known yet, so whether it
        // takes the option is left to parse_list_args.
        given.push_back(&option);
      };
      // Both branches store a copy of apply, which itself ends with this turn of the loop.
      if (option.value_name.empty())
        parser_.flag(std::string(option.name), "", [apply] { apply({}); });
      else
        parser_.value(std::string(option.name), std::string(option.value_name), "", apply);
    }
    // Not a row of kOptions and not recorded in given, so no tool can refuse it; list_option_table
    // has to add it separately.
    parser_.flag("--help", "", [this] { args_.help = true; });
  }

  CommandParser& parser() { return parser_; }
  const std::vector<std::string>& positional() const { return positional_; }

 private:
  ListArgs& args_;
  CommandParser parser_;
  // In the order of the line: the tool's name first, then its names and files.
  std::vector<std::string> positional_;
};

}  // namespace

bool parse_list_args(const std::vector<std::string>& args, ListArgs& parsed, std::string& error) {
  std::vector<const OptionRow*> given;
  ListParser list(parsed, given);
  // Skips the word "list", so args must hold at least that one. On failure parsed may already hold
  // the options read before the problem.
  if (!list.parser().parse({args.begin() + 1, args.end()}, error)) return false;
  const std::vector<std::string>& positional = list.positional();
  // Set before the name is looked up, so that help can show one tool alone and messages can name
  // the tool.
  if (!positional.empty()) parsed.tool_name = positional.front();
  // Help wins over a missing or unknown tool and over an option of another tool, but not over a
  // problem the parser has already reported above.
  if (parsed.help) return true;
  if (positional.empty())
    return error = "name a tool: import, export, check, sort, duplicates or zips", false;
  const ToolName* tool = find_tool(parsed.tool_name);
  if (tool == nullptr) return error = "unknown tool " + parsed.tool_name, false;
  parsed.tool = tool->tool;
  parsed.names.assign(positional.begin() + 1, positional.end());
  // The first misplaced option is the one reported: "list check --split --min 5" is refused for
  // --split.
  for (const OptionRow* option : given)
    if ((option->tools & of(parsed.tool)) == 0) return error = refusal(*option), false;
  return true;
}

std::vector<std::string> list_tool_names() {
  std::vector<std::string> names;
  for (const ToolName& tool : kTools) names.emplace_back(tool.name);
  return names;
}

OptionTable list_option_table(const std::string& tool_name) {
  const ToolName* tool = find_tool(tool_name);
  OptionTable table;
  // An unknown tool gets an empty table, without even --help.
  if (tool == nullptr) return table;
  for (const OptionRow& option : kOptions)
    if ((option.tools & of(tool->tool)) != 0) table.push_back({std::string(option.name)});
  table.push_back({"--help"});
  return table;
}

std::string list_usage() {
  std::string usage = "usage: ";
  std::string words;
  for (const ToolName& tool : kTools) {
    // "usage: " is 7 characters long, so a longer text means a tool is already in it; the next one
    // is then indented by the same width.
    usage += std::string(usage.size() > 7 ? "       " : "") + std::string(tool.usage);
    // Once for the three mailing tools, which follow from here; the line break sets them apart
    // from the tools before.
    if (tool.tool == ListTool::kSort) words += "\n" + std::string(kMailingWords);
    words += tool.words;
  }
  return usage + "\n" + words + std::string(kEveryToolWords) + "\n" + std::string(kNameWords);
}

std::string list_help(const std::string& tool_name) {
  const ToolName* tool = find_tool(tool_name);
  if (tool == nullptr) return list_usage();
  // The same pieces in the same order as list_usage, but for one tool, so each mailing tool brings
  // the shared words along.
  return "usage: " + std::string(tool->usage) + "\n" +
         (is_mailing_tool(tool->tool) ? std::string(kMailingWords) : std::string()) +
         std::string(tool->words) + std::string(kEveryToolWords) + "\n" + std::string(kNameWords);
}

}  // namespace app
