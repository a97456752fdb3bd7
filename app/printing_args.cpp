/*
 * Reads the arguments of the two printing commands and writes their help, both from one table of
 * options. PrintingParser registers the rows that fit the command with a CommandParser, and each
 * row's function checks its value and stores it in PrintingArgs. parse_printing_args then checks
 * that what the command cannot do without is there. The help functions build the same parser but
 * parse nothing, so an option added to the table shows up in parsing and help alike.
 */
#include "app/printing_args.h"

#include <charconv>
#include <cmath>

#include "app/command_parser.h"
#include "machine/print_settings.h"

namespace app {
namespace {

constexpr int kMaxCardLines = 200;

// Takes the text only when all of it is one finite number. "12mm" stops at the m and is refused,
// and "inf" and "nan" are read by from_chars but fail isfinite. from_chars does not depend on the
// locale and takes neither a leading space nor a plus sign.
bool parse_number(const std::string& text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
         std::isfinite(value);
}

void refuse(const std::string& why) {
  throw CommandLineRefusal(why);
}

void take_offset(const char* name, const std::string& value, std::optional<double>& offset_mm) {
  double number = 0;
  // The limit itself is accepted. The range in the message is written out by hand, as in the
  // option descriptions, so a change of kMaxOffsetMm needs them changed too.
  if (!parse_number(value, number) || std::fabs(number) > machine::kMaxOffsetMm)
    refuse(std::string(name) + " " + value + ": millimetres from -50 to 50");
  offset_mm = number;
}

// One bit for each command: kBoth is 3, so a test with & against either command's bit is not zero.
enum Commands : unsigned { kPreview = 1, kPrintSheet = 2, kBoth = kPreview | kPrintSheet };

// Each option: the commands that take it, its names, value and words, and what it keeps.
struct OptionRow {
  unsigned commands;
  const char* names;
  const char* value_name;
  const char* description;
  // A plain function pointer, so the functions in the table cannot capture; the arguments to fill
  // come in as a parameter.
  void (*take)(PrintingArgs& args, const std::string& value);
};

// The rows are registered in this order. The table lives as long as the program, which the parser
// relies on when it keeps references to rows.
const OptionRow kOptions[] = {
    {kPreview, "-o,--output", "CARDS.pdf", "the PDF of the cards",
     [](PrintingArgs& args, const std::string& value) { args.pdf = value; }},
    {kPreview, "--png", "DIR", "a PNG a page into DIR, 150 dots to the inch",
     [](PrintingArgs& args, const std::string& value) { args.png_folder = value; }},
    {kPrintSheet, "--queue", "NAME", "the sheet printer's CUPS queue, with its driver",
     [](PrintingArgs& args, const std::string& value) {
       if (!machine::valid_queue_name(value)) refuse("--queue " + value + ": not a queue name");
       args.queue = value;
     }},
    {kBoth, "--sheet", "NAME", "the cards on sheets of postcards (the sheets below)",
     [](PrintingArgs& args, const std::string& value) {
       args.sheet = machine::find_sheet(value);
       if (args.sheet == nullptr)
         refuse("--sheet " + value + ": the sheets are " + machine::sheet_names());
     }},
    {kBoth, "--lines", "N", "lines to a card, 1 to 200 (default 33)",
     [](PrintingArgs& args, const std::string& value) {
       double number = 0;
       // "33.0" passes as 33 and "33.5" fails the floor test. The range is checked before the
       // cast, so the conversion to int cannot overflow.
       if (!parse_number(value, number) || number != std::floor(number) || number < 1 ||
           number > kMaxCardLines)
         refuse("--lines " + value + ": a whole number from 1 to 200");
       args.lines = static_cast<int>(number);
     }},
    {kBoth, "--offset-x", "MM", "moves a sheet's print right, -50 to 50 (left when negative)",
     [](PrintingArgs& args, const std::string& value) {
       take_offset("--offset-x", value, args.offset_x_mm);
     }},
    {kBoth, "--offset-y", "MM", "moves a sheet's print down, -50 to 50 (up when negative)",
     [](PrintingArgs& args, const std::string& value) {
       take_offset("--offset-y", value, args.offset_y_mm);
     }},
};

// A name other than "print-sheet" counts as preview, so the caller has to check the name first.
unsigned command_of(std::string_view name) {
  return name == "print-sheet" ? kPrintSheet : kPreview;
}

// The command's parser, keeping what it reads in the arguments. A word that is no option is
// the printer file, once.
class PrintingParser {
 public:
  // The functions given to the parser capture this object, and args_ is a reference: the object
  // must stay where it is, and the arguments must outlive it.
  PrintingParser(std::string_view command, PrintingArgs& args)
      : command_(command), args_(args), parser_([this](const std::string& word) {
          // A lone "-" is no option here and is kept as the file's name.
          if (word.starts_with("-") && word != "-")
            refuse("unknown option " + word + " for " + command_);
          if (have_file_) refuse("one printer file only: " + word);
          args_.print_file = word;
          have_file_ = true;
        }) {
    args_.sheets_to_queue = command_of(command) == kPrintSheet;
    // The reference to row stays good after the loop because it points into kOptions, not at a
    // copy.
    for (const OptionRow& row : kOptions)
      if ((row.commands & command_of(command)) != 0)
        parser_.value(row.names, row.value_name, row.description,
                      [this, &row](const std::string& value) { row.take(args_, value); });
    parser_.flag("--help", "this help", [this] { args_.help = true; });
  }

  CommandParser& parser() { return parser_; }

 private:
  std::string command_;
  PrintingArgs& args_;
  CommandParser parser_;
  bool have_file_ = false;
};

// Each command's usage; preview's and print-sheet's options go on in the same column.
const char* usage_of(std::string_view command) {
  // The second lines are indented by 27 characters, the length of "usage: quillsender preview ",
  // so they start under preview's PRINTFILE.
  return command_of(command) == kPrintSheet
             ? "quillsender print-sheet PRINTFILE --queue NAME --sheet NAME [--lines N]\n"
               "                           [--offset-x MM] [--offset-y MM]\n"
             : "quillsender preview PRINTFILE [-o CARDS.pdf] [--png DIR] [--sheet NAME]\n"
               "                           [--lines N] [--offset-x MM] [--offset-y MM]\n";
}

}  // namespace

bool parse_printing_args(const std::vector<std::string>& args, PrintingArgs& parsed,
                         std::string& why) {
  // args must not be empty: its first word is the command, and the parser gets the words after it.
  PrintingParser printing(args.front(), parsed);
  if (!printing.parser().parse({args.begin() + 1, args.end()}, why)) return false;
  // Help is answered before the checks below, so "preview --help" needs no output named.
  if (parsed.help) return true;
  // The comma sets why and then returns false.
  if (parsed.sheets_to_queue && (!parsed.queue || parsed.sheet == nullptr))
    return why = "print-sheet needs --queue NAME and --sheet NAME", false;
  if (!parsed.sheets_to_queue && !parsed.pdf && !parsed.png_folder)
    return why = "preview needs -o FILE.pdf or --png DIR", false;
  return true;
}

OptionTable printing_option_table(std::string_view command) {
  // The parser needs arguments to refer to, but nothing is parsed here and no option's function
  // runs.
  PrintingArgs unused;
  return PrintingParser(command, unused).parser().option_table();
}

std::string printing_help(std::string_view command, const std::filesystem::path& description) {
  PrintingArgs unused;
  const bool to_queue = command_of(command) == kPrintSheet;
  // The exit statuses in this text repeat the constants in printing_commands.cpp, so the two have
  // to change together.
  return std::string("usage: ") + usage_of(command) + "\n" +
         (to_queue
              ? "Lays the cards of a printer file (PRINTFILE, else the data folder's printer "
                "file) on\nsheets of postcards as preview does, and sends the sheets to a CUPS "
                "queue as one job,\non the sheet's paper and unscaled.\n"
              : "Draws the cards of a printer file (PRINTFILE, else the data folder's printer "
                "file) as\nthe printer makes them: a page a card, or with --sheet several cards "
                "to a sheet of\npostcards.\n") +
         "\n" + PrintingParser(command, unused).parser().option_lines() +
         "\nCards are 33 lines unless --lines says. The sheets: " + machine::sheet_names() +
         ".\n\n" +
         (to_queue ? "Exit status: 0 done, 2 unusable arguments, a printer file that cannot be "
                     "read or prints\nno line, or a raw queue, 4 the card pictures are not "
                     "installed, 5 the queue refused the\nsheets (missing, stopped, or CUPS "
                     "printing not installed).\n"
                   : "Exit status: 0 done, 2 unusable arguments or a printer file that cannot "
                     "be read or prints\nno line, 4 the PDF or a PNG could not be written, or "
                     "the card pictures are not\ninstalled.\n") +
         "\nThe command line is described in " + description.string() + ".\n";
}

std::string printing_summary() {
  // Seven spaces take the place of "usage: ", so that the indented second lines fall in the same
  // column as in each command's own help.
  return std::string("       ") + usage_of("preview") + "       " + usage_of("print-sheet") +
         "\n"
         "preview renders printed cards (a printer file) to a PDF and PNG pictures: one page per\n"
         "card, or with --sheet several cards to a sheet; print-sheet sends the sheets to a CUPS\n"
         "queue. Cards are 33 lines unless --lines says. The sheets: " +
         machine::sheet_names() +
         ".\n"
         "quillsender preview --help and quillsender print-sheet --help tell more.\n";
}

}  // namespace app
