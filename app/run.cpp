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
#include "app/key_script.h"
#include "app/options.h"
#include "app/programs.h"
#include "app/session.h"
#include "app/terminal/terminal.h"
#include "machine/block.h"
#include "machine/printer.h"
#include "machine/screen_dump.h"

namespace app {
namespace {

constexpr int kUnusable = 2;

std::optional<std::string> read_whole(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The bytes of an input file, or why it cannot be read.
struct InputFile {
  std::optional<std::string> bytes;
  std::string why;
};

InputFile read_file(const std::filesystem::path& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return {std::nullopt, "it is a folder"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "it cannot be opened"};
  auto bytes = read_whole(in);
  if (!bytes) return {std::nullopt, "it cannot be read"};
  return {std::move(bytes), {}};
}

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

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::string log_text(const machine::EventLog& log) {
  std::string text;
  for (const auto& line : log.lines()) text += line + "\n";
  return text;
}

// Writes every file the options name; returns false when one cannot be written.
bool write_outputs(const Options& options, machine::Machine& machine) {
  bool ok = true;
  auto put = [&](const std::optional<std::filesystem::path>& path, const std::string& bytes) {
    if (path && !write_file(*path, bytes)) {
      std::cerr << "quillsender: cannot write " << path->string() << "\n";
      ok = false;
    }
  };
  put(options.block_out, machine::write_block_file(machine.block()));
  put(options.screen, machine::screen_dump(machine.display()));
  put(options.log, log_text(machine.log()));
  return ok;
}

}  // namespace

int run_machine(const std::vector<std::string>& args) {
  Options options;
  std::string error;
  if (!parse_options(args, options, error)) return unusable(error + "\n" + kUsage);
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "quillsender 1.0.0\n";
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

  std::unique_ptr<machine::PrinterSink> printer;
  std::filesystem::path printer_file;
  try {
    if (options.printer) {
      printer_file = *options.printer;
      printer = std::make_unique<machine::FileSink>(printer_file);
    } else if (options.keys) {
      printer = std::make_unique<machine::DiscardSink>();
    } else {
      const auto folder = user_data_folder();
      prepare_user_data_folder(folder);
      printer_file = folder / "PRINTOUT.TXT";
      printer = std::make_unique<machine::FileSink>(printer_file);
    }
  } catch (const std::exception& failure) {
    return unusable("cannot open the printer file " + printer_file.string() + ": " +
                    failure.what());
  }

  int status = 1;
  if (options.keys) {
    VirtualClock clock;
    SilentBell bell;
    ScriptKeys keys(std::move(script));
    Session session(options, {keys, clock, bell, *printer}, block);
    keys.report_to(session.machine().log());
    status = session.run(linked_programs());
    if (!write_outputs(options, session.machine()) && status == 0) status = 1;
  } else {
    std::unique_ptr<terminal::TerminalFrontEnd> front_end;
    try {
      front_end = std::make_unique<terminal::TerminalFrontEnd>();
    } catch (const std::exception& failure) {
      return unusable(failure.what());
    }
    Session session(options, {front_end->keys(), front_end->clock(), front_end->bell(), *printer},
                    block);
    front_end->attach(session.machine().display());
    status = session.run(linked_programs());
    front_end.reset();  // the terminal is given back before any message
    if (!write_outputs(options, session.machine()) && status == 0) status = 1;
  }
  return status;
}

}  // namespace app
