// One run of the machine as the command line asks for it.
#pragma once

#include <string>
#include <vector>

namespace app {

// Runs the machine and returns the exit status: 0 stopped by a chain or by leaving MAILER, 3 the
// key script ran out, 2 unusable options or files, 1 an internal error.
int run_machine(const std::vector<std::string>& args);

}  // namespace app
