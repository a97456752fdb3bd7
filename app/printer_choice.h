// The printer LPT1 leads to, made from the printing settings or the command line.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "machine/print_settings.h"
#include "machine/printer.h"

namespace app {

// The printer of the settings; a file printer without a file of its own uses the default file.
// Throws std::system_error when the printer file cannot be opened.
std::unique_ptr<machine::PrinterSink> make_printer(const machine::PrintSettings& settings,
                                                   const std::filesystem::path& default_file,
                                                   double timeout_seconds);

// The printer of the settings for a run in the terminal, which starts whatever they hold: when
// their printer file cannot be opened (a removed stick, a folder gone), the default printer file
// until the user changes the setting; when that cannot be opened either (a read-only data
// folder), a printer that fails every job, saying why. The notice tells MAILER's user which.
std::unique_ptr<machine::PrinterSink> printer_at_start(const machine::PrintSettings& settings,
                                                       const std::filesystem::path& default_file,
                                                       double timeout_seconds, std::string& notice);

// The printer the command line chose, as settings; nothing when it chose none.
std::optional<machine::PrintSettings> printer_of_options(const Options& options);

}  // namespace app
