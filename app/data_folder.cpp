/*
 * Works out where the user's files live from the XDG variables and HOME, and fills a data folder
 * on its first use. The path functions only compute names and make nothing.
 * prepare_user_data_folder passes the package's samples to seed_data_folder, which makes the
 * folder, copies the samples one by one, and returns its problems as text instead of stopping at
 * the first bad file.
 */
#include "app/data_folder.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/input_file.h"
#include "app/install_layout.h"
#include "app/output_file.h"

namespace app {
namespace {

// The plain files of the samples folder, in the order of their names; none when the folder
// cannot be read (ec says why).
std::vector<std::filesystem::path> sample_files(const std::filesystem::path& samples,
                                                std::error_code& ec) {
  std::vector<std::filesystem::path> files;
  if (samples.empty()) return files;
  for (std::filesystem::directory_iterator it(samples, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) files.clear();
  // A directory iterator gives no fixed order; sorting makes the copies and their messages come
  // out alike on each host.
  std::sort(files.begin(), files.end());
  return files;
}

// $VARIABLE/quillsender when the variable holds an absolute path, else ~/FALLBACK/quillsender.
std::filesystem::path xdg_folder(const char* variable, const std::filesystem::path& fallback) {
  // A relative value is ignored: /srv/data gives /srv/data/quillsender, but data or an empty value
  // falls through to HOME.
  if (const char* xdg = std::getenv(variable); xdg != nullptr && *xdg == '/')
    return std::filesystem::path(xdg) / "quillsender";
  const char* home = std::getenv("HOME");
  // Without HOME the path is relative to the current folder, as in ./.local/share/quillsender.
  return std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / fallback /
         "quillsender";
}

}  // namespace

std::filesystem::path user_data_folder() {
  return xdg_folder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path print_settings_file() {
  return user_data_folder() / "PRINTING.CFG";
}

std::filesystem::path last_job_file() {
  return xdg_folder("XDG_STATE_HOME", std::filesystem::path(".local") / "state") / "last-job.prn";
}

std::vector<std::string> seed_data_folder(const std::filesystem::path& folder,
                                          const std::filesystem::path& samples,
                                          std::vector<std::string>* made) {
  std::error_code ec;
  // The folder's existence is the only mark that it was seeded, so a sample the user deletes later
  // does not come back.
  if (std::filesystem::exists(folder, ec)) return {};
  std::filesystem::create_directories(folder, ec);
  if (ec) return {"the data folder " + folder.string() + " cannot be made: " + ec.message()};

  const auto files = sample_files(samples, ec);
  if (files.empty()) {
    const std::string why = samples.empty() ? "the package's own folder cannot be found"
                            : ec            ? samples.string() + ": " + ec.message()
                                            : samples.string() + " holds none";
    return {"the data folder " + folder.string() + " is made without the sample files: " + why};
  }
  std::vector<std::string> problems;
  for (const auto& file : files) {
    const auto name = file.filename().string();
    const InputFile sample = read_file(file);
    // Stays empty only for a sample both read and written; one that fails does not keep the rest
    // from being copied.
    const std::string why =
        sample.bytes ? write_output_file(folder / name, *sample.bytes) : sample.why;
    if (!why.empty())
      problems.push_back("the sample file " + name + " is not copied into the data folder " +
                         folder.string() + ": " + why);
    else if (made != nullptr)
      made->push_back(name);
  }
  return problems;
}

std::vector<std::string> prepare_user_data_folder(const std::filesystem::path& folder) {
  std::vector<std::string> made;
  for (const auto& problem : seed_data_folder(folder, sample_folder(), &made))
    std::cerr << "quillsender: " << problem << "\n";
  return made;
}

}  // namespace app
