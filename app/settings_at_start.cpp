/*
 * Turns the settings file into starting settings plus two accounts of what went wrong, built side
 * by side: problem for standard error, notice for the menu. Both stay empty when the load is
 * clean. Only a file the loader calls unusable is renamed; one used in part stays where it is.
 */
#include "app/settings_at_start.h"

#include <cerrno>
#include <cstring>

#include "app/host_print_desk.h"
#include "machine/whole_file.h"

namespace app {

SettingsAtStart take_print_settings(const std::filesystem::path& file) {
  SettingsAtStart taken;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // A missing file, or a failed status query, goes on to the loader.
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    const bool folder = std::filesystem::is_directory(status);
    taken.problem =
        file.string() + (folder ? ": it is a folder" : ": it is no file") + " (settings not used)";
    taken.notice = "THE PRINTING SETTINGS " + file.string() +
                   (folder ? " IS A FOLDER" : " IS NO FILE") +
                   ": THE DEFAULTS ARE USED AND NO CHANGE CAN BE KEPT";
    return taken;
  }
  bool unusable = false;
  taken.settings = load_print_settings(file, taken.problem, &unusable);
  if (taken.problem.empty()) return taken;
  if (!unusable) {
    taken.notice = "THE PRINTING SETTINGS ARE USED IN PART: " + taken.problem;
    return taken;
  }
  taken.problem += " (settings not used)";
  if (const auto aside = machine::move_aside(file)) {
    taken.problem += "; the file is now " + aside->string();
    taken.notice = "THE PRINTING SETTINGS COULD NOT BE READ: THE FILE IS NOW " + aside->string() +
                   ". THE DEFAULTS ARE USED";
  } else {
    // Copied before more strings are built, since that may change errno.
    const std::string why = std::strerror(errno);
    taken.problem += "; it cannot be moved aside: " + why;
    taken.notice = "THE PRINTING SETTINGS COULD NOT BE READ NOR MOVED ASIDE (" + why +
                   "): THE DEFAULTS ARE USED";
  }
  return taken;
}

}  // namespace app
