#include "app/options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>
#include <string_view>

#include "machine/print_settings.h"

namespace app {

const char* const kUsage =
    "usage: quillsender [OPTIONS] [PROGRAM]\n"
    "\n"
    "PROGRAM is MAILER (the default), MAILRUN, HEADEDIT or NOTEEDIT.\n"
    "\n"
    "  --drive L=DIR          drive letter L is the host folder DIR (repeatable)\n"
    "  --drive-fault L=CODE   file operations on drive L fail with CODE (61, 70-72)\n"
    "  --block FILE           the common block to start with\n"
    "  --block-out FILE       the common block at stop\n"
    "  --keys FILE            a key script ('-' for standard input): a headless run\n"
    "  --screen FILE          the display at stop\n"
    "  --printer FILE         everything printed on LPT1 is appended to FILE\n"
    "  --printer-queue NAME   LPT1 prints on the CUPS queue NAME in raw mode, a job per print job\n"
    "  --printer-device PATH  LPT1 writes to the printer device node PATH (/dev/usb/lp0)\n"
    "  --printer-timeout S    seconds a printer may take over one write (default 30)\n"
    "  --printer-fault N=CODE the Nth printed line fails with CODE (24, 25 or 27), once\n"
    "  --log FILE             one line per machine event\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 the run ended by a chain or by leaving MAILER (Ctrl-C in the terminal too),\n"
    "3 the key script ran out while a program waited for a key, 2 unusable options or files,\n"
    "1 an internal error.\n"
    "\n"
    "The command line, key scripts, block files, screen dumps and event logs are described in\n"
    "docs/machine-cli.md of the package's source.\n"
    "\n"
    "       quillsender preview PRINTFILE [-o CARDS.pdf] [--png DIR] [--sheet NAME]\n"
    "                           [--lines N] [--offset-x MM] [--offset-y MM]\n"
    "       quillsender print-sheet PRINTFILE --queue NAME --sheet NAME [--lines N]\n"
    "                           [--offset-x MM] [--offset-y MM]\n"
    "\n"
    "preview renders printed cards (a printer file) to a PDF and PNG pictures: one page per\n"
    "card, or with --sheet several cards to a sheet; print-sheet sends the sheets to a CUPS\n"
    "queue. Cards are 33 lines unless --lines says. The sheets:";

namespace {

bool parse_int(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// "L=VALUE" with a drive letter A to Z in either case.
bool split_drive(std::string_view text, char& letter, std::string_view& value) {
  if (text.size() < 3 || text[1] != '=' || !std::isalpha(static_cast<unsigned char>(text[0])))
    return false;
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  value = text.substr(2);
  return true;
}

bool one_of(int code, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), code) != allowed.end();
}

using Setter = std::function<bool(Options&, std::string_view, std::string&)>;

struct OptionSpec {
  std::string_view name;
  Setter set;
};

const std::array<OptionSpec, 12> kOptions = {{
    {"--drive",
     [](Options& o, std::string_view v, std::string& why) {
       char letter = 0;
       std::string_view dir;
       if (!split_drive(v, letter, dir)) return why = "expects L=DIR", false;
       o.drives.emplace_back(letter, std::filesystem::path(std::string(dir)));
       return true;
     }},
    {"--drive-fault",
     [](Options& o, std::string_view v, std::string& why) {
       char letter = 0;
       std::string_view code_text;
       int code = 0;
       if (!split_drive(v, letter, code_text) || !parse_int(code_text, code))
         return why = "expects L=CODE", false;
       if (!one_of(code, {61, 70, 71, 72})) return why = "CODE must be 61, 70, 71 or 72", false;
       o.drive_faults.emplace_back(letter, code);
       return true;
     }},
    {"--printer-fault",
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
    {"--block", [](Options& o, std::string_view v, std::string&) { return o.block = v, true; }},
    {"--block-out",
     [](Options& o, std::string_view v, std::string&) { return o.block_out = v, true; }},
    {"--keys",
     [](Options& o, std::string_view v, std::string&) { return o.keys = std::string(v), true; }},
    {"--screen", [](Options& o, std::string_view v, std::string&) { return o.screen = v, true; }},
    {"--printer", [](Options& o, std::string_view v, std::string&) { return o.printer = v, true; }},
    {"--printer-queue",
     [](Options& o, std::string_view v, std::string& why) {
       if (!machine::valid_queue_name(v)) return why = "not a CUPS queue name", false;
       return o.printer_queue = std::string(v), true;
     }},
    {"--printer-device",
     [](Options& o, std::string_view v, std::string&) { return o.printer_device = v, true; }},
    {"--printer-timeout",
     [](Options& o, std::string_view v, std::string& why) {
       int seconds = 0;
       if (!parse_int(v, seconds) || seconds < 1 || seconds > 3600)
         return why = "expects whole seconds from 1 to 3600", false;
       return o.printer_timeout_seconds = seconds, true;
     }},
    {"--log", [](Options& o, std::string_view v, std::string&) { return o.log = v, true; }},
}};

constexpr std::array<std::string_view, 4> kProgramNames = {machine::kMenuProgram, "MAILRUN",
                                                           "HEADEDIT", "NOTEEDIT"};

}  // namespace

bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error) {
  bool have_program = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--help") {
      options.help = true;
      continue;
    }
    if (arg == "--version") {
      options.version = true;
      continue;
    }
    if (arg.starts_with("--")) {
      std::string_view name = arg;
      std::optional<std::string_view> value;
      if (const auto eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      }
      const auto request = std::find_if(kOptions.begin(), kOptions.end(),
                                        [&](const OptionSpec& s) { return s.name == name; });
      if (request == kOptions.end()) {
        error = "unknown option " + std::string(name);
        return false;
      }
      if (!value) {
        if (i + 1 >= args.size()) {
          error = std::string(name) + " needs a value";
          return false;
        }
        value = args[++i];
      }
      std::string why;
      if (!request->set(options, *value, why)) {
        error = std::string(name) + " " + std::string(*value) + ": " + why;
        return false;
      }
      continue;
    }
    std::string upper(arg);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (have_program ||
        std::find(kProgramNames.begin(), kProgramNames.end(), upper) == kProgramNames.end()) {
      error = "unknown program " + std::string(arg) + " (MAILER, MAILRUN, HEADEDIT or NOTEEDIT)";
      return false;
    }
    options.program = upper;
    have_program = true;
  }
  if ((options.printer ? 1 : 0) + (options.printer_queue ? 1 : 0) +
          (options.printer_device ? 1 : 0) >
      1) {
    error = "--printer, --printer-queue and --printer-device: choose one printer";
    return false;
  }
  return true;
}

}  // namespace app
