// The printing commands of the executable: "preview" renders a printer file to PDF and PNG,
// "print-sheet" sends it as sheets of postcards to a CUPS queue.
#pragma once

#include <string>
#include <vector>

namespace app {

// Whether the arguments (after the executable's name) ask for a printing command.
bool is_printing_command(const std::vector<std::string>& args);

// Runs it; returns the exit status: 0 done (its help shown included), 2 unusable options or printer
// file (or one that printed nothing), 4 the PDF or a PNG could not be written, 5 the queue did not
// take the job.
int run_printing_command(const std::vector<std::string>& args);

}  // namespace app
