/*
 * Takes the user through one load or save dialogue, from drawing its screen to a file name, a quit
 * or a command key. A table holds what differs between the five dialogues, and choose_file picks
 * its row by the enum's value, then loops over the drive check, the listing and the field entry.
 * The drive check has no result to test: a failure there goes to the handler that Recovery was
 * given just before, which continues elsewhere in the program. The order of the activations
 * therefore decides what each failure leads to.
 */
#include "frame/chooser.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frame/rules.h"

namespace frame {

namespace {

using machine::Colour;

// The two save instances show their prompt while the drive is being checked; the three load
// instances show it after the listing.
enum class PromptWhen { kBeforeDriveCheck, kAfterListing };

// One chooser instance: its screens, texts, files and outcomes.
struct Instance {
  ProgramKind program;
  // HEADEDIT and NOTEEDIT: their handler in force around the drive check. MAILRUN keeps the
  // drive-check handler through the prompt; its list load makes its own handler active.
  Handler side;
  std::string_view screen;
  int bar_blanks;  // 0: no bar
  std::string_view path_label;
  Colour path_colour;
  int window_top;  // 0: no text window, the listing goes onto the screen as it stands
  int window_bottom;
  std::string_view panel_redraw;
  int panel_column;  // the right-hand panel's first column; the listing stays left of it
  std::string_view prompt;
  PromptWhen prompt_when;
  std::string_view placeholder;
  std::string_view pattern;
  std::string_view extension;  // of the data file
  std::string_view progress;
  std::string_view progress_extension;  // shown after NAME in the progress text
  int progress_column;
  std::string_view drive_notice;  // empty: MAILRUN's load retry prompt at once
  Colour drive_notice_colour;
};

constexpr std::string_view kLoadPrompt = "ENTER THE NAME OF THE FILE TO BE LOADED....";
constexpr std::string_view kLoadProgress = "ENTERIES BEING LOADED FROM  ";
constexpr std::string_view kSaveProgress = "FILE BEING SAVED TO DISK FILE ";
constexpr std::string_view kHeadeditNotice = "DISK OR DRIVE NOT READY";
constexpr std::string_view kNoteeditNotice = "DISK OR DRIVE NOT READY....";

constexpr Colour kYellow{14, 0};
constexpr Colour kBrightWhite{15, 0};
constexpr Colour kBlackOnWhite{0, 15};
constexpr Colour kLightGreen{10, 0};

// In the order of the Chooser enum.
constexpr std::array kInstances{
    Instance{.program = ProgramKind::kMailrun,
             .side = Handler::kDriveCheck,
             .screen = "~X:S=LOADPCM/",
             .bar_blanks = 11,
             .path_label = "",
             .path_colour = kBrightWhite,
             .window_top = 3,
             .window_bottom = 18,
             .panel_redraw = "~X:S=LOADPCM,(3,72),(18,80),(3,72)/",
             .panel_column = 72,
             .prompt = kLoadPrompt,
             .prompt_when = PromptWhen::kAfterListing,
             .placeholder = "INTAL",
             .pattern = "*. ",
             .extension = "",
             .progress = " ENTERIES BEING LOADED FROM  ",
             .progress_extension = "",
             .progress_column = 14,
             .drive_notice = "",
             .drive_notice_colour = kYellow},
    Instance{.program = ProgramKind::kHeadedit,
             .side = Handler::kLoadSide,
             .screen = "~X:S=LOADP/",
             .bar_blanks = 11,
             .path_label = "DATA PATH:",
             .path_colour = kYellow,
             .window_top = 3,
             .window_bottom = 17,
             .panel_redraw = "~X:S=LOADP,(3,72),(17,80),(3,72)/",
             .panel_column = 72,
             .prompt = kLoadPrompt,
             .prompt_when = PromptWhen::kAfterListing,
             .placeholder = "INTAL.RPL",
             .pattern = "*.RPL",
             .extension = ".RPL",
             .progress = kLoadProgress,
             .progress_extension = ".PMT",
             .progress_column = 10,
             .drive_notice = kHeadeditNotice,
             .drive_notice_colour = kBlackOnWhite},
    Instance{.program = ProgramKind::kHeadedit,
             .side = Handler::kSaveSide,
             .screen = "~X:S=SAVEP/",
             .bar_blanks = 0,
             .path_label = "DATA PATH: ",
             .path_colour = kYellow,
             // A window like the load's, so that a long listing scrolls in it and never takes
             // the screen's title, prompt and answer field with it.
             .window_top = 3,
             .window_bottom = 17,
             .panel_redraw = "~X:S=SAVEP,(3,72),(17,80),(3,72)/",
             .panel_column = 72,
             .prompt = "NAME OF FILE TO BE SAVED ?",
             .prompt_when = PromptWhen::kBeforeDriveCheck,
             .placeholder = "INTAL.RPL",
             .pattern = "*.RPL",
             .extension = ".RPL",
             .progress = kSaveProgress,
             .progress_extension = ".PMT",
             .progress_column = 10,
             .drive_notice = kHeadeditNotice,
             .drive_notice_colour = kYellow},
    Instance{.program = ProgramKind::kNoteedit,
             .side = Handler::kLoadSide,
             .screen = "~X:S=LOAD/",
             .bar_blanks = 11,
             .path_label = "",
             .path_colour = kYellow,
             .window_top = 3,
             .window_bottom = 17,
             .panel_redraw = "~X:S=LOAD,(3,70),(17,80),(3,70)/",
             .panel_column = 70,
             .prompt = kLoadPrompt,
             .prompt_when = PromptWhen::kAfterListing,
             .placeholder = "INTAL.MSS",
             .pattern = "*.MSS",
             .extension = ".MSS",
             .progress = kLoadProgress,
             .progress_extension = ".MSG",
             .progress_column = 10,
             .drive_notice = kNoteeditNotice,
             .drive_notice_colour = kLightGreen},
    Instance{.program = ProgramKind::kNoteedit,
             .side = Handler::kSaveSide,
             .screen = "~X:S=SAVE/",
             .bar_blanks = 12,
             .path_label = "DATA PATH: ",
             .path_colour = kYellow,
             .window_top = 3,
             .window_bottom = 17,
             .panel_redraw = "~X:S=SAVE,(3,70),(17,80),(3,70)/",
             .panel_column = 70,
             .prompt = "ENTER NAME OF FILE TO BE SAVED",
             .prompt_when = PromptWhen::kBeforeDriveCheck,
             .placeholder = "INTAL.MSS",
             .pattern = "*.MSS",
             .extension = ".MSS",
             .progress = kSaveProgress,
             .progress_extension = ".MSG",
             .progress_column = 10,
             .drive_notice = kNoteeditNotice,
             .drive_notice_colour = kLightGreen},
};
// Checks the number of rows only: kNoteeditSave is 4, so five rows are needed. Rows in the wrong
// order would still compile, and an enumerator added after kNoteeditSave must be named here
// instead.
static_assert(kInstances.size() == static_cast<std::size_t>(Chooser::kNoteeditSave) + 1);

constexpr int kListingRow = 3;
constexpr int kListingColumn = 5;
// With the panel at column 72 this gives (72 - 5) / 13 = 5 names a row, and the same for column
// 70. The fifth name starts at column 57 and ends by column 68, left of either panel.
constexpr int kNameColumnWidth = 13;  // a DOS name of 8.3 and a blank

const FieldSettings& field_settings(ProgramKind program) {
  switch (program) {
    case ProgramKind::kMailrun:
      return kMailrunFields;
    case ProgramKind::kHeadedit:
      return kHeadeditFields;
    case ProgramKind::kNoteedit:
      // Leaves the switch so that the last return serves NOTEEDIT and the function has a value on
      // every path.
      break;
  }
  return kNoteeditFields;
}

// The colour stays set afterwards, so a caller that prints more must set its own colour first.
void write_at(machine::Console& console, Colour colour, int row, int column,
              std::string_view text) {
  console.set_colour(colour.fg, colour.bg);
  console.locate(row, column);
  console.print(text);
}

// The longest prompt has 43 characters and ends at column 52, clear of the answer field at column
// 58 of the same row.
void write_prompt(machine::Console& console, const Instance& instance) {
  write_at(console, kBlackOnWhite, 21, 10, instance.prompt);
}

// The screen, the bar, the save prompt and the drive check under its handler.
void draw_and_check_drive(machine::Machine& machine, Recovery& recovery, const Instance& instance) {
  machine::Console& console = machine.console();
  const bool editor = instance.program != ProgramKind::kMailrun;
  // The editors' own handler is in force while the screen is drawn. MAILRUN's row names the
  // drive-check handler as its side, and that one is activated further down.
  if (editor) recovery.activate(instance.side);
  console.cls();
  console.set_colour(kYellow.fg, kYellow.bg);
  console.command(instance.screen);
  if (instance.bar_blanks > 0) {
    // Blanks on a white background show as a solid bar: 11 of them cover columns 56 to 66, just
    // under the answer field.
    write_at(console, kBlackOnWhite, 22, 56,
             std::string(static_cast<std::size_t>(instance.bar_blanks), ' '));
  }
  if (instance.prompt_when == PromptWhen::kBeforeDriveCheck) write_prompt(console, instance);

  // Where a failed drive check continues: the editors go back to their main screen, MAILRUN to its
  // load retry.
  const int place = editor ? recovery.places().main_screen : recovery.places().load_retry;
  // Must come before the open below, since the notice, its colour and the place are what the
  // handler works with when that open fails.
  recovery.activate_drive_check({instance.drive_notice, instance.drive_notice_colour, place});
  // Nothing is written: only whether the file can be opened and closed matters. Append mode leaves
  // the contents of a file of that name as they are.
  machine::DosFile placeholder = machine.dos().open(
      data_file(machine.block(), instance.placeholder), machine::OpenMode::kAppend);
  placeholder.close();

  // The editors take their own handler back, so that a failure in the listing or later is not
  // reported as a failed drive check. MAILRUN skips this and keeps the drive-check handler.
  if (editor) {
    recovery.activate(instance.side);
    machine.dos().close_all();
  }
  console.set_colour(kYellow.fg, kYellow.bg);
}

// The names in columns left of the panel, one row of names per line; a listing longer than the
// text window scrolls in it. A line end comes before every row but the first, never after the
// last, so a listing that just fills the window keeps its first row in view.
void list_names(machine::Machine& machine, const Instance& instance) {
  machine::Console& console = machine.console();
  // The empty name is there only to get the drive and directory of the data path.
  const machine::DosPath where = data_file(machine.block(), "");
  const std::vector<std::string> names =
      machine.dos().list(where.drive, where.directory, instance.pattern);
  const auto per_row =
      static_cast<std::size_t>((instance.panel_column - kListingColumn) / kNameColumnWidth);
  // The first row is placed here, so it needs no line end. With no names the loop does not run and
  // the window stays blank.
  console.locate(kListingRow, kListingColumn);
  for (std::size_t first = 0; first < names.size(); first += per_row) {
    if (first > 0) console.print_line();
    for (std::size_t i = first; i < names.size() && i < first + per_row; ++i) {
      const int column = kListingColumn + static_cast<int>(i - first) * kNameColumnWidth;
      // The row is read back from the console and not counted: once the window scrolls, the cursor
      // stays on its bottom row, and a count would run past it.
      console.locate(console.cursor_row(), column);
      console.print(names[i]);
    }
  }
}

// The data path line, the listing and the load prompt.
void show_listing(machine::Machine& machine, const Instance& instance) {
  machine::Console& console = machine.console();
  // Row 2 lies above the text window, which starts at row 3, so the path stays in view while the
  // listing scrolls.
  write_at(console, instance.path_colour, 2, 5,
           std::string(instance.path_label) + data_path_text(machine.block()));
  console.set_colour(kYellow.fg, kYellow.bg);
  // The window has to be set before the names are printed, because their line ends scroll whatever
  // region is in force. It ends at row 17 or 18, well above the prompt on row 21.
  if (instance.window_top > 0) {
    console.set_text_window(instance.window_top, instance.window_bottom);
    console.cls();
  }
  list_names(machine, instance);
  // Released before the panel and the prompt are drawn, as the prompt's row is outside the window.
  if (instance.window_top > 0) console.release_text_window();
  // The window is bounded by rows only, so clearing or scrolling it also takes the panel's
  // columns. The command draws them again over the same rows, for example from (3,72) to (17,80).
  if (!instance.panel_redraw.empty()) console.command(instance.panel_redraw);
  if (instance.prompt_when == PromptWhen::kAfterListing) write_prompt(console, instance);
}

}  // namespace

// Read from the same table row as the drive check uses, so the two names cannot differ.
std::string_view placeholder_file(Chooser instance) {
  return kInstances[static_cast<std::size_t>(instance)].placeholder;
}

ChooserOutcome choose_file(machine::Machine& machine, Recovery& recovery, Chooser chosen,
                           ChooserStart start) {
  const Instance& instance = kInstances[static_cast<std::size_t>(chosen)];
  machine::Console& console = machine.console();
  // With kAfterDriveCheck the file screen must already be on the display, because the first turn
  // then starts at the path line.
  bool check_drive = start == ChooserStart::kFirstStep;
  for (;;) {
    if (check_drive) draw_and_check_drive(machine, recovery, instance);
    // Only the first turn can skip the drive check. After an empty answer the next turn draws the
    // screen and checks the drive again, whatever `start` was.
    check_drive = true;
    show_listing(machine, instance);

    // Eight characters, the length of a DOS name without its extension. End gives an empty text
    // for MAILRUN only; for the editors it is a command key and comes back as such.
    const FieldOutcome answer =
        field_entry(machine, field_settings(instance.program), 21, 58, 8, EndAllowed::kYes);
    // Returns before a file name is set, so Recovery keeps the one it had and `file` stays empty.
    if (answer.is_command()) {
      ChooserOutcome outcome;
      outcome.kind = ChooserOutcome::Kind::kCommandKey;
      outcome.key = *answer.command;
      return outcome;
    }
    // An answer of blanks alone counts as empty too, since field entry drops trailing blanks.
    if (answer.text.empty()) {
      sound(machine, tone::kEmptyName);
      console.cls();
      continue;
    }
    ChooserOutcome outcome;
    // The whole answer is compared: "QA" is a file name, but a file called just "Q" cannot be
    // chosen here.
    if (answer.text == "Q" || answer.text == "q") {
      outcome.kind = ChooserOutcome::Kind::kQuit;
      return outcome;
    }
    // Set before the caller opens the file, so that a failure message can name it. It is the name
    // as typed, without extension.
    recovery.set_file_name(answer.text);
    write_at(console, kYellow, 18, 30, " PLEASE STAND BY");
    // The extension shown is not the data file's: HEADEDIT loading SPRING shows "SPRING.PMT" here,
    // while `file` ends in SPRING.RPL.
    write_at(
        console, kBlackOnWhite, 22, instance.progress_column,
        std::string(instance.progress) + answer.text + std::string(instance.progress_extension));
    outcome.kind = ChooserOutcome::Kind::kName;
    outcome.name = answer.text;
    outcome.file = data_file(machine.block(), answer.text + std::string(instance.extension));
    return outcome;
  }
}

}  // namespace frame
