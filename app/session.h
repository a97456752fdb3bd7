// A machine set up as the command line asks (drives, faults, block), and its run to the stop.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "machine/machine.h"

namespace app {

class Session {
 public:
  // Builds the machine on the host devices, maps the drives (drive C on the user's data folder
  // when none is given), sets the faults and takes the starting block and what the host did or
  // found before (the samples made in a new data folder, settings that could not be used).
  Session(const Options& options, machine::HostDevices host, const machine::CommonBlock& block,
          machine::HostNotes notes = {});

  machine::Machine& machine() { return *machine_; }

  // Runs the programs from the options' PROGRAM; returns the exit status: 0 stopped by a chain
  // or by leaving MAILER (or a signal, which ends the run as leaving does), 3 the key script ran
  // out, 1 an internal error, 4 the user left but the kept block could not be written.
  int run(const std::vector<machine::ProgramEntry>& programs);
  // How the last run ended.
  machine::RunEnd end() const { return end_; }
  // Why the block was not kept as the user left, for standard error; nothing when it was.
  const std::optional<std::string>& unkept() const { return unkept_; }

 private:
  const Options& options_;
  std::unique_ptr<machine::Machine> machine_;
  machine::RunEnd end_ = machine::RunEnd::kLeft;
  std::optional<std::string> unkept_;
};

}  // namespace app
