// One run of the machine as the command line asks for it.
#pragma once

#include <string>
#include <vector>

namespace app {

// Runs the machine and returns the exit status: 0 stopped by a chain or by leaving MAILER, 3 the
// key script ran out, 2 unusable options or files, 1 an internal error; 4, whatever the run's own
// ending, when a file named by an option could not be written at stop.
int run_machine(const std::vector<std::string>& args);

}  // namespace app
