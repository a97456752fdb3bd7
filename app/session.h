// A machine set up as the command line asks (drives, faults, block), and its run to the stop.
#pragma once

#include <memory>
#include <vector>

#include "app/options.h"
#include "machine/machine.h"

namespace app {

class Session {
 public:
  // Builds the machine on the host devices, maps the drives (drive C on the user's data folder
  // when none is given), sets the faults and takes the starting block.
  Session(const Options& options, machine::HostDevices host, const machine::CommonBlock& block);

  machine::Machine& machine() { return *machine_; }

  // Runs the programs from the options' PROGRAM; returns the exit status: 0 stopped by a chain
  // or by leaving MAILER (or a signal, which ends the run as leaving does), 3 the key script ran
  // out, 1 an internal error.
  int run(const std::vector<machine::ProgramEntry>& programs);
  // How the last run ended.
  machine::RunEnd end() const { return end_; }

 private:
  const Options& options_;
  std::unique_ptr<machine::Machine> machine_;
  machine::RunEnd end_ = machine::RunEnd::kLeft;
};

}  // namespace app
