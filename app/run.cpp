#include "app/run.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "app/data_folder.h"
#include "app/headless.h"
#include "app/host_print_desk.h"
#include "app/input_file.h"
#include "app/install_layout.h"
#include "app/key_script.h"
#include "app/list_command.h"
#include "app/modules.h"
#include "app/options.h"
#include "app/output_file.h"
#include "app/printer_choice.h"
#include "app/printer_connection.h"
#include "app/printing_args.h"
#include "app/printing_commands.h"
#include "app/programs.h"
#include "app/session.h"
#include "app/settings_at_start.h"
#include "app/terminal/terminal.h"
#include "machine/block.h"
#include "machine/printer.h"
#include "machine/screen_dump.h"

namespace app {
namespace {

constexpr int kUnusable = 2;
constexpr int kOutputUnwritten = 4;

// The key script: a file, or "-" for standard input.
InputFile read_key_script(const std::string& name) {
  if (name != "-") return read_file(name);
  auto bytes = read_whole(std::cin);
  if (!bytes) return {std::nullopt, "standard input cannot be read"};
  return {std::move(bytes), {}};
}

// Why a file written at stop could not be written there; empty when it can.
std::string unwritable(const std::filesystem::path& path) {
  std::error_code ignored;
  if (path.empty()) return "no file name";
  if (std::filesystem::is_directory(path, ignored)) return "it is a folder";
  const auto folder = path.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ignored))
    return "its folder " + folder.string() + " does not exist";
  return {};
}

// The first file option that names a file the machine cannot write at stop, with why.
std::optional<std::string> unwritable_output(const Options& options) {
  const std::pair<const char*, const std::optional<std::filesystem::path>*> outputs[] = {
      {"--block-out", &options.block_out},
      {"--screen", &options.screen},
      {"--log", &options.log},
  };
  for (const auto& [option, path] : outputs) {
    if (!*path) continue;
    if (const std::string why = unwritable(**path); !why.empty())
      return std::string(option) + " " + (*path)->string() + ": " + why;
  }
  return std::nullopt;
}

int unusable(const std::string& what) {
  std::cerr << "quillsender: " << what << "\n";
  return kUnusable;
}

std::string where(const std::string& file, const machine::InputError& error) {
  return error.line > 0 ? file + ":" + std::to_string(error.line) + ": " + error.message
                        : file + ": " + error.message;
}

std::string log_text(const machine::EventLog& log) {
  std::string text;
  for (const auto& line : log.lines()) text += line + "\n";
  return text;
}

// Writes every file the options name, each whatever became of the others; returns false when
// one cannot be written, which is then named on standard error.
bool write_outputs(const Options& options, machine::Machine& machine) {
  bool ok = true;
  auto put = [&](const char* option, const std::optional<std::filesystem::path>& path,
                 const std::string& bytes) {
    if (!path) return;
    if (const std::string why = write_output_file(*path, bytes); !why.empty()) {
      std::cerr << "quillsender: " << option << " " << path->string()
                << ": cannot be written: " << why << "\n";
      ok = false;
    }
  };
  put("--block-out", options.block_out, machine::write_block_file(machine.block()));
  put("--screen", options.screen, machine::screen_dump(machine.display()));
  put("--log", options.log, log_text(machine.log()));
  return ok;
}

// The machine's usage, and the printing commands in short.
std::string usage() {
  return machine_usage(command_line_description()) + "\n" + printing_summary();
}

// The host folder of drive C: the one the command line gives, or the user's data folder.
std::filesystem::path data_folder(const Options& options) {
  for (const auto& [letter, folder] : options.drives)
    if (letter == 'C') return folder;
  return user_data_folder();
}

}  // namespace

int run_machine(const std::vector<std::string>& args) {
  if (is_printing_command(args)) return run_printing_command(args);
  if (is_list_command(args)) return run_list_command(args);
  Options options;
  std::string error;
  if (!parse_options(args, options, error)) return unusable(error + "\n" + usage());
  if (options.help) {
    std::cout << usage() << "\n" << list_usage();
    return 0;
  }
  if (options.version) {
    std::cout << "quillsender " QS_VERSION "\n";
    for (const auto& module : module_states())
      std::cout << module.part << ": "
                << (module.problem.empty() ? "present (" + module.file.string() + ")"
                                           : "missing (" + module.problem + ")")
                << "\n";
    return 0;
  }
  if (find_program(linked_programs(), options.program) == nullptr)
    return unusable(options.program + " is not part of this build of the package");

  if (const auto problem = unwritable_output(options)) return unusable(*problem);

  machine::CommonBlock block;
  if (options.block) {
    const auto file = read_file(*options.block);
    if (!file.bytes)
      return unusable("cannot read the block file " + options.block->string() + ": " + file.why);
    machine::InputError block_error;
    if (!machine::read_block_file(*file.bytes, block, block_error))
      return unusable(where(options.block->string(), block_error));
  }

  std::vector<ScriptKey> script;
  if (options.keys) {
    const auto file = read_key_script(*options.keys);
    if (!file.bytes)
      return unusable("cannot read the key script " + *options.keys + ": " + file.why);
    machine::InputError script_error;
    if (!parse_key_script(*file.bytes, script, script_error))
      return unusable(where(*options.keys == "-" ? "standard input" : *options.keys, script_error));
  }

  // In the terminal the package keeps its block between runs, unless the run was given one.
  options.keep_block = !options.keys && !options.block && options.program == machine::kMenuProgram;

  // LPT1: where the command line says; else, in the terminal, where the printing settings say
  // (by default the printer file in the data folder), and nowhere in a headless run. The
  // settings are kept in the data folder, with the other settings; a headless run keeps them
  // for itself.
  const bool headless = options.keys.has_value();
  const double timeout = options.printer_timeout_seconds.value_or(machine::kPrinterTimeoutSeconds);
  // The user's data folder is made, with its samples, before the terminal is taken, so that
  // what went wrong in making it stays on the screen: it is drive C without a --drive, and the
  // home of the settings and the printer file in the terminal.
  // The welcome names the samples made when they are on drive C.
  machine::HostNotes notes;
  if (!headless || options.drives.empty()) {
    auto made = prepare_user_data_folder(user_data_folder());
    if (options.drives.empty()) notes.samples_made = std::move(made);
  }
  machine::PrintSettings settings;
  if (!headless) {
    const SettingsAtStart taken = take_print_settings(print_settings_file());
    settings = taken.settings;
    if (!taken.problem.empty()) std::cerr << "quillsender: " << taken.problem << "\n";
    if (!taken.notice.empty()) notes.problems.push_back(taken.notice);
  }
  const auto chosen = printer_of_options(options);
  const auto default_printer_file = user_data_folder() / kDefaultPrinterFile;
  std::unique_ptr<machine::PrinterSink> printer;
  std::string printer_notice;
  try {
    if (chosen)
      printer = make_printer(*chosen, default_printer_file, timeout);
    else if (!headless)
      printer = printer_at_start(settings, default_printer_file, timeout, printer_notice);
    else
      printer = std::make_unique<machine::DiscardSink>();
  } catch (const std::exception& failure) {
    return unusable("cannot open the printer file: " + std::string(failure.what()));
  }
  PrinterConnection connection(std::move(printer),
                               headless ? std::nullopt : std::optional(last_job_file()));
  HostPrintDesk desk(
      connection,
      {data_folder(options), headless ? std::nullopt : std::optional(print_settings_file()),
       default_printer_file},
      settings, chosen.has_value() || headless ? PrinterFixed::kYes : PrinterFixed::kNo,
      headless ? Viewer::kNone : Viewer::kSession, timeout);
  desk.set_start_notice(printer_notice);
  if (headless) desk.send_sheets_only_to_a_named_scheduler();

  int status = 1;
  if (options.keys) {
    VirtualClock clock;
    SilentBell bell;
    ScriptKeys keys(std::move(script));
    Session session(options, {keys, clock, bell, connection, &desk}, block);
    keys.report_to(session.machine().log());
    status = session.run(linked_programs());
    if (!write_outputs(options, session.machine())) status = kOutputUnwritten;
  } else {
    std::unique_ptr<terminal::TerminalFrontEnd> front_end;
    try {
      front_end = std::make_unique<terminal::TerminalFrontEnd>();
    } catch (const std::exception& failure) {
      return unusable(failure.what());
    }
    Session session(options,
                    {front_end->keys(), front_end->clock(), front_end->bell(), connection, &desk},
                    block, std::move(notes));
    front_end->attach(session.machine().display());
    desk.set_session_ending([&front_end] { return front_end->session_ending(); });
    status = session.run(linked_programs());
    desk.set_session_ending({});
    front_end.reset();  // the terminal is given back before any message
    if (session.unkept()) std::cerr << "quillsender: " << *session.unkept() << "\n";
    if (!write_outputs(options, session.machine())) status = kOutputUnwritten;
  }
  return status;
}

}  // namespace app
