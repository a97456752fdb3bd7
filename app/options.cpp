/*
 * Reads the machine's command line into Options and produces the help from the same table. Each
 * row of kOptions pairs an option's name and help text with a setter that checks the value and
 * stores it. MachineParser registers the rows with a CommandParser and turns a setter's refusal
 * into a CommandLineRefusal, while words that are no option go to take_word. parse_options runs
 * that parser and then checks the one rule that spans several options.
 */
#include "app/options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "app/command_parser.h"
#include "machine/print_settings.h"

namespace app {
namespace {

// Takes the text only if all of it is one number that fits an int: "30s" stops before the s and is
// refused, as are the empty text, a leading space and a plus sign. A minus sign passes, so callers
// check the range themselves.
bool parse_int(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// "L=VALUE" with a drive letter A to Z in either case.
bool split_drive(std::string_view text, char& letter, std::string_view& value) {
  // Three characters are the least that leaves a value, so "C=" is refused, while "c=/tmp" gives
  // the letter C and the value "/tmp". The value is a view into the text and lives no longer than
  // it does. The casts are needed because isalpha and toupper are undefined for negative char
  // values.
  if (text.size() < 3 || text[1] != '=' || !std::isalpha(static_cast<unsigned char>(text[0])))
    return false;
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  value = text.substr(2);
  return true;
}

bool one_of(int code, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), code) != allowed.end();
}

// Keeps the value in the options, or says why not.
using Setter = bool (*)(Options&, std::string_view value, std::string& why);

// One row of the option table. The setter is a plain function pointer, so the lambdas in the table
// cannot capture anything and get the Options passed in.
struct MachineOption {
  std::string_view name;
  std::string_view value_name;
  std::string_view description;
  Setter set;
};

// The machine's options, in the order the help lists them.
constexpr std::array<MachineOption, 12> kOptions = {{
    {"--drive", "L=DIR", "drive letter L is the host folder DIR (repeatable)",
     [](Options& o, std::string_view v, std::string& why) {
       char letter = 0;
       std::string_view dir;
       // The comma expression stores the reason and then yields false; the one-line setters below
       // store the value and yield true in the same way.
       if (!split_drive(v, letter, dir)) return why = "expects L=DIR", false;
       o.drives.emplace_back(letter, std::filesystem::path(std::string(dir)));
       return true;
     }},
    {"--drive-fault", "L=CODE", "file operations on drive L fail with CODE (61, 70-72)",
     [](Options& o, std::string_view v, std::string& why) {
       char letter = 0;
       std::string_view code_text;
       int code = 0;
       // The code is parsed only once split_drive has filled code_text. Input of the wrong form,
       // such as "C=x", gets this reason, while a number that is not allowed, such as "C=99", gets
       // the next one.
       if (!split_drive(v, letter, code_text) || !parse_int(code_text, code))
         return why = "expects L=CODE", false;
       if (!one_of(code, {61, 70, 71, 72})) return why = "CODE must be 61, 70, 71 or 72", false;
       o.drive_faults.emplace_back(letter, code);
       return true;
     }},
    {"--block", "FILE", "the common block to start with",
     [](Options& o, std::string_view v, std::string&) { return o.block = v, true; }},
    {"--block-out", "FILE", "the common block at stop",
     [](Options& o, std::string_view v, std::string&) { return o.block_out = v, true; }},
    {"--keys", "FILE", "a key script ('-' for standard input): a headless run",
     [](Options& o, std::string_view v, std::string&) { return o.keys = std::string(v), true; }},
    {"--screen", "FILE", "the display at stop",
     [](Options& o, std::string_view v, std::string&) { return o.screen = v, true; }},
    {"--printer", "FILE", "everything printed on LPT1 is appended to FILE",
     [](Options& o, std::string_view v, std::string&) { return o.printer = v, true; }},
    {"--printer-queue", "NAME",
     "LPT1 prints on the CUPS queue NAME in raw mode, a job per print job",
     [](Options& o, std::string_view v, std::string& why) {
       if (!machine::valid_queue_name(v)) return why = "not a CUPS queue name", false;
       return o.printer_queue = std::string(v), true;
     }},
    {"--printer-device", "PATH", "LPT1 writes to the printer device node PATH (/dev/usb/lp0)",
     [](Options& o, std::string_view v, std::string&) { return o.printer_device = v, true; }},
    {"--printer-timeout", "S", "seconds a printer may take over one write (default 30)",
     [](Options& o, std::string_view v, std::string& why) {
       int seconds = 0;
       // Both ends are allowed: 1 and 3600 pass, 0 and 3601 are refused.
       if (!parse_int(v, seconds) || seconds < 1 || seconds > 3600)
         return why = "expects whole seconds from 1 to 3600", false;
       return o.printer_timeout_seconds = seconds, true;
     }},
    {"--printer-fault", "N=CODE", "the Nth printed line fails with CODE (24, 25 or 27), once",
     [](Options& o, std::string_view v, std::string& why) {
       const auto eq = v.find('=');
       int line = 0;
       int code = 0;
       if (eq == std::string_view::npos || !parse_int(v.substr(0, eq), line) ||
           !parse_int(v.substr(eq + 1), code) || line < 1)
         return why = "expects N=CODE with N from 1", false;
       if (!one_of(code, {24, 25, 27})) return why = "CODE must be 24, 25 or 27", false;
       o.printer_faults.emplace_back(line, code);
       return true;
     }},
    {"--log", "FILE", "one line per machine event",
     [](Options& o, std::string_view v, std::string&) { return o.log = v, true; }},
}};

// Written in upper case because take_word raises the user's word to upper case before looking it
// up here.
constexpr std::array<std::string_view, 4> kProgramNames = {machine::kMenuProgram, "MAILRUN",
                                                           "HEADEDIT", "NOTEEDIT"};

// The machine's parser, keeping what it reads in the options. A word that is no option names
// the program, once.
class MachineParser {
 public:
  // The callbacks registered here hold this object's address and write through options_, so the
  // object must stay where it was made and the Options must outlive it. The pointers to the rows
  // stay good because kOptions is static.
  explicit MachineParser(Options& options)
      : options_(options), parser_([this](const auto& word) { take_word(word); }) {
    for (const MachineOption& option : kOptions)
      parser_.value(
          std::string(option.name), std::string(option.value_name), std::string(option.description),
          [this, &option](const std::string& value) {
            std::string why;
            // The refusal names the option, the value and the reason, as in "--printer-timeout 0:
            // expects whole seconds from 1 to 3600".
            if (!option.set(options_, value, why))
              throw CommandLineRefusal(std::string(option.name) + " " + value + ": " + why);
          });
    parser_.flag("--help", "", [this] { options_.help = true; });
    parser_.flag("--version", "", [this] { options_.version = true; });
  }

  CommandParser& parser() { return parser_; }

 private:
  void take_word(const std::string& word) {
    // Only the part before an equals sign is named, so "--foo=bar" is refused as "--foo"; without
    // one, find gives npos and the whole word is named.
    if (word.starts_with("--"))
      throw CommandLineRefusal("unknown option " + word.substr(0, word.find('=')));
    std::string upper(word);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A second program is refused even when its name is a known one, since the first has already
    // set have_program_. Case does not matter: "mailrun" is kept as MAILRUN.
    if (have_program_ ||
        std::find(kProgramNames.begin(), kProgramNames.end(), upper) == kProgramNames.end())
      throw CommandLineRefusal("unknown program " + word +
                               " (MAILER, MAILRUN, HEADEDIT or NOTEEDIT)");
    options_.program = upper;
    have_program_ = true;
  }

  Options& options_;
  CommandParser parser_;
  bool have_program_ = false;
};

}  // namespace

// Values are stored as the line is read, so after a false return the options may be partly filled
// and are not to be used.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error) {
  MachineParser machine(options);
  if (!machine.parser().parse(args, error)) return false;
  // Checked after the whole line is read, because the three options may come in any order. None of
  // them is fine; any two make the sum 2 and are refused.
  if ((options.printer ? 1 : 0) + (options.printer_queue ? 1 : 0) +
          (options.printer_device ? 1 : 0) >
      1) {
    error = "--printer, --printer-queue and --printer-device: choose one printer";
    return false;
  }
  return true;
}

// The parser needs an Options to refer to, but nothing is parsed here, so an empty one serves.
OptionTable machine_option_table() {
  Options unused;
  return MachineParser(unused).parser().option_table();
}

// The option lines come from the parser that reads the command line, so a row added to kOptions
// appears in the help by itself.
std::string machine_usage(const std::filesystem::path& description) {
  Options unused;
  return "usage: quillsender [OPTIONS] [PROGRAM]\n"
         "\n"
         "PROGRAM is MAILER (the default), MAILRUN, HEADEDIT or NOTEEDIT.\n"
         "\n" +
         MachineParser(unused).parser().option_lines() +
         "\n"
         "Exit status: 0 the run ended by a chain or by leaving MAILER (Ctrl-C in the terminal "
         "too),\n"
         "3 the key script ran out while a program waited for a key, 2 unusable options or files,\n"
         "1 an internal error, 4 a file named by an option (or, leaving in the terminal, the kept\n"
         "block) could not be written.\n"
         "\n"
         "The command line, key scripts, block files, screen dumps and event logs are described "
         "in\n" +
         description.string() + ".\n";
}

}  // namespace app
