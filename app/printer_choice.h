// The printer LPT1 leads to, made from the printing settings or the command line.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/options.h"
#include "machine/print_settings.h"
#include "machine/printer.h"

namespace app {

// The printer of the settings; a file printer without a file of its own uses the default file.
// Throws std::system_error when the printer file cannot be opened.
std::unique_ptr<machine::PrinterSink> make_printer(const machine::PrintSettings& settings,
                                                   const std::filesystem::path& default_file,
                                                   double timeout_seconds);

// The printer the command line chose, as settings; nothing when it chose none.
std::optional<machine::PrintSettings> printer_of_options(const Options& options);

}  // namespace app
