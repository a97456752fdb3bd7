// The user's data folder: drive C when no --drive is given.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The file in drive C's folder that keeps the common block between runs in the terminal; not a
// DOS name, so the programs never see it.
inline constexpr std::string_view kKeptBlockName = "quillsender.block";

// $XDG_DATA_HOME/quillsender, or ~/.local/share/quillsender.
std::filesystem::path user_data_folder();

// The printer file in the data folder that printing goes to unless the settings name another.
inline constexpr const char* kDefaultPrinterFile = "PRINTOUT.TXT";
// Where the printing settings are kept: PRINTING.CFG in the user's data folder, beside the other
// settings. It has an extension, so no mailing-list listing shows it.
std::filesystem::path print_settings_file();
// Where the bytes of the last print job are kept for its picture: $XDG_STATE_HOME/quillsender/
// last-job.prn, or ~/.local/state/quillsender/last-job.prn. Never the data folder, whose
// listings show the user's own files.
std::filesystem::path last_job_file();
// Creates the folder on first use and seeds it with a copy of every file in the samples folder
// (a small mailing list, the same members as a spreadsheet exports them, a header and a message),
// each written whole. An existing folder is left as it is. Returns one line for the user about
// each thing that went wrong: a folder that cannot be made, samples that cannot be found (the
// folder is made all the same, without them) or a sample that cannot be copied. `made`, when
// given, gets the names of the sample files copied.
std::vector<std::string> seed_data_folder(const std::filesystem::path& folder,
                                          const std::filesystem::path& samples,
                                          std::vector<std::string>* made = nullptr);
// seed_data_folder with the package's own samples; what went wrong is told on standard error.
// Returns the names of the sample files made, which the first menu's welcome names.
std::vector<std::string> prepare_user_data_folder(const std::filesystem::path& folder);

}  // namespace app
