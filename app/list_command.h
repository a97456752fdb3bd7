// `quillsender list ...`: making mailing lists from CSV files, getting them back out as CSV, and
// checking them before printing, on the command line.
#pragma once

#include <string>
#include <vector>

#include "app/list_args.h"

namespace app {

// Whether the arguments ask for a list tool rather than a run of the machine.
bool is_list_command(const std::vector<std::string>& args);

// Runs the list tool and returns the exit status: 0 done; 1 the list cannot be loaded (check,
// export); 2 unusable arguments or input, nothing written, or standard output that cannot be
// written.
int run_list_command(const std::vector<std::string>& args);

}  // namespace app
