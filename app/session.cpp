#include "app/session.h"

#include <iostream>
#include <optional>

#include "app/data_folder.h"

namespace app {
namespace {

// As for a file named by an option that could not be written at stop.
constexpr int kUnkept = 4;

}  // namespace

Session::Session(const Options& options, machine::HostDevices host,
                 const machine::CommonBlock& block, machine::HostNotes notes)
    : options_(options), machine_(std::make_unique<machine::Machine>(host)) {
  auto& dos = machine_->dos();
  machine_->host_notes() = std::move(notes);
  // Without a drive of the command line's, C is the user's data folder (made before the run).
  if (options.drives.empty()) dos.map_drive('C', user_data_folder());
  for (const auto& [letter, folder] : options.drives) dos.map_drive(letter, folder);
  // The kept block lives in drive C's folder; a run without a drive C keeps none.
  if (options.keep_block) {
    std::optional<std::filesystem::path> drive_c;
    if (options.drives.empty()) drive_c = user_data_folder();
    for (const auto& [letter, folder] : options.drives)
      if (letter == 'C') drive_c = folder;
    if (drive_c) machine_->keep_block_in(*drive_c / kKeptBlockName, 'C');
  }
  for (const auto& [letter, code] : options.drive_faults) dos.set_fault(letter, code);
  for (const auto& [line, code] : options.printer_faults)
    machine_->printer().inject_fault(line, code);
  machine_->block() = block;
  if (options.log) machine_->log().enable();
}

int Session::run(const std::vector<machine::ProgramEntry>& programs) {
  try {
    // The run ends the print job in progress, so a line the printer has not finished (the last
    // byte 18 after the stamp cards) goes out too.
    end_ = machine::run_programs(*machine_, programs, options_.program);
    machine::KeptBlock* kept = machine_->kept_block();
    // A run ended by a signal or Ctrl-C ends as leaving the package does: the block is kept.
    if (end_ == machine::RunEnd::kSignal && kept != nullptr) kept->keep(machine_->block());
    // Leaving, the block was kept last (by MAILER, or just now): a failure is the run's.
    const bool left = end_ == machine::RunEnd::kLeft || end_ == machine::RunEnd::kSignal;
    if (left && kept != nullptr && kept->last_failure())
      unkept_ = "the kept block " + kept->file().string() +
                " could not be written: " + *kept->last_failure() +
                " (what this run changed is not kept)";
    switch (end_) {
      case machine::RunEnd::kKeysExhausted:
        return 3;
      case machine::RunEnd::kChained:
        return 0;
      case machine::RunEnd::kLeft:
      case machine::RunEnd::kSignal:
        return unkept_ ? kUnkept : 0;
    }
  } catch (const machine::UnhandledFailure& unhandled) {
    std::cerr << "quillsender: failure " << unhandled.failure.code << " at location "
              << unhandled.failure.location << " with no handler to take it\n";
  } catch (const std::exception& error) {
    std::cerr << "quillsender: internal error: " << error.what() << "\n";
  } catch (...) {
    std::cerr << "quillsender: internal error\n";
  }
  return 1;
}

}  // namespace app
