/*
 * Runs the two printing commands from their arguments to an exit status. run_printing_command
 * parses, finds and opens the printer file, sets up the signals and hands the stream to preview or
 * print_sheet. Both build their request from the command line and the printing settings, and both
 * end in report. Problems with the arguments or the file return early with a message, while
 * drawing errors come back as RenderError and are turned into a status in one place.
 */
#include "app/printing_commands.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/data_folder.h"
#include "app/host_print_desk.h"
#include "app/install_layout.h"
#include "app/picture_files.h"
#include "app/printing_args.h"
#include "app/sheets_to_queue.h"
#include "frame/counted.h"
#include "machine/print_settings.h"
#include "machine/sheets.h"
#include "machine/whole_file.h"

namespace app {
namespace {

constexpr int kUnusable = 2;
constexpr int kUnwritable = 4;
constexpr int kQueueRefused = 5;

int unusable(const std::string& why) {
  std::cerr << "quillsender: " << why << "\n";
  return kUnusable;
}

// The request, its offsets from the command line or else from the printing settings.
render::RenderRequest request_for(const PrintingArgs& command) {
  std::string problem;
  const machine::PrintSettings settings = load_print_settings(print_settings_file(), problem);
  // Settings that cannot be loaded give a warning, and the command goes on.
  if (!problem.empty()) std::cerr << "quillsender: " << problem << " (settings not used)\n";
  render::RenderRequest request;
  request.lines_per_card = command.lines;
  request.sheet = command.sheet;
  // An offset given as 0 still counts as given: with 3 in the settings, "--offset-x 0" prints at
  // 0.
  request.offset_x_mm = command.offset_x_mm.value_or(settings.offset_x_mm);
  request.offset_y_mm = command.offset_y_mm.value_or(settings.offset_y_mm);
  request.title = "QUILLSENDER " + command.print_file.filename().string();
  return request;
}

int report(const render::RenderResult& result, const std::string& where) {
  std::cout << frame::counted(result.cards, "card") << ", " << frame::counted(result.pages, "page")
            << where << "\n";
  // Cut lines are a warning on the error stream; the status stays 0.
  if (result.lines_cut > 0)
    std::cerr << "quillsender: " << result.lines_cut
              << (result.lines_cut == 1 ? " printer line was" : " printer lines were")
              << " longer than a card can show and cut at " << render::kMostGlyphsPerLine
              << " characters\n";
  return 0;
}

// The printer file to draw: the one named, else the data folder's (the settings' printer file,
// or PRINTOUT.TXT there). A bare name that is not in the current folder is looked for in the
// data folder.
std::filesystem::path printer_file_to_read(const std::filesystem::path& named) {
  if (named.empty()) {
    // The problem is not shown here because request_for loads the same settings later and reports
    // it.
    std::string problem;
    const auto settings = load_print_settings(print_settings_file(), problem);
    // For a queue or a device the target is no file to read, so the default file is taken.
    if (settings.sink == machine::SinkKind::kFile && !settings.target.empty())
      return settings.target;
    return user_data_folder() / kDefaultPrinterFile;
  }
  std::error_code ignored;
  // A name with a folder in it is taken as it stands, and a bare name in the current folder wins
  // over one in the data folder.
  if (named.has_parent_path() || std::filesystem::exists(named, ignored)) return named;
  const auto in_data_folder = user_data_folder() / named;
  // Found in neither place, the name goes back unchanged, so the message speaks of the file the
  // user named.
  return std::filesystem::exists(in_data_folder, ignored) ? in_data_folder : named;
}

// A signal ends the command as it would have ended, but leaves no unfinished picture behind.
void remove_unfinished_pictures_on_signals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction action {};
    // The caught signal is blocked while its handler runs, so the raised one arrives when the
    // handler returns. By then the default action is back, and the process ends by the signal
    // itself, which is what a waiting shell sees.
    action.sa_handler = [](int caught) {
      machine::WholeFile::remove_unfinished();
      ::signal(caught, SIG_DFL);
      ::raise(caught);
    };
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

int preview(const PrintingArgs& command, std::istream& stream) {
  const render::RenderRequest request = request_for(command);
  const auto result = render_pictures(stream, request, {command.pdf, command.png_folder});
  // With PNG pages alone the report gives the counts and no place.
  return report(result, command.pdf ? ": " + command.pdf->string() : std::string{});
}

int print_sheet(const PrintingArgs& command, std::istream& stream) {
  const render::RenderRequest request = request_for(command);
  try {
    // The queue is there to dereference because parse_printing_args refuses print-sheet without
    // one.
    const SheetsSent sent =
        send_sheets(stream, request, *command.queue, machine::kPrinterTimeoutSeconds);
    return report(sent.result, " to " + *command.queue);
  } catch (const SheetsRefused& refused) {
    // A raw queue is a wrong choice of argument, so it ends with 2; the other refusals end with 5.
    if (refused.why == SheetsRefused::Why::kRawQueue) return unusable(refused.message);
    std::cerr << "quillsender: " << refused.message << "\n";
    return kQueueRefused;
  }
}

}  // namespace

bool is_printing_command(const std::vector<std::string>& args) {
  return !args.empty() && (args.front() == "preview" || args.front() == "print-sheet");
}

int run_printing_command(const std::vector<std::string>& args) {
  PrintingArgs command;
  std::string why;
  if (!parse_printing_args(args, command, why)) return unusable(why);
  if (command.help) {
    std::cout << printing_help(args.front(), command_line_description());
    return 0;
  }
  command.print_file = printer_file_to_read(command.print_file);
  std::error_code ignored;
  // The full path is for the messages; the file is opened by the name as found.
  const auto full_path = std::filesystem::absolute(command.print_file, ignored);
  // Asked before opening, since on Linux a folder can open for reading and fail only at the first
  // read.
  if (std::filesystem::is_directory(command.print_file, ignored))
    return unusable("the printer file " + full_path.string() + " is a folder");
  std::ifstream stream(command.print_file, std::ios::binary);
  if (!stream)
    return unusable("cannot read the printer file " + full_path.string() + ": " +
                    std::strerror(errno));
  // Writing the picture over its own printer file would lose both.
  if (command.pdf && std::filesystem::equivalent(command.print_file, *command.pdf, ignored))
    return unusable("-o " + command.pdf->string() + " is the printer file itself");
  // Set after the checks, just before the drawing that can leave unfinished files.
  remove_unfinished_pictures_on_signals();
  try {
    return command.sheets_to_queue ? print_sheet(command, stream) : preview(command, stream);
  } catch (const render::RenderError& error) {
    // A file that prints nothing is an unusable input, 2, and not a failed output, 4.
    if (error.kind == render::RenderError::Kind::kNothingPrinted)
      return unusable(command.print_file.string() + ": " + error.what());
    std::cerr << "quillsender: " << error.what() << "\n";
    return kUnwritable;
  }
}

}  // namespace app
