// The host's printing services for MAILER: the picture of the last print job, the viewer, the
// alignment card and the printing settings.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/printer_connection.h"
#include "machine/print_desk.h"
#include "render/renderer.h"

namespace app {

struct DeskPlaces {
  std::filesystem::path pictures_folder;               // where the picture of the last job goes
  std::optional<std::filesystem::path> settings_file;  // none: the settings live in memory only
  std::filesystem::path default_printer_file;  // a file printer's file when the settings name none
  std::string viewer = "xdg-open";             // the program that opens a picture for the user
};

// The name of the last job's picture in the pictures folder: it has an extension, so the
// package's own file listings never show it.
inline constexpr const char* kLastJobPicture = "LASTJOB.PDF";

// Whether the printer follows the settings, or the command line fixed it (changed settings are
// then kept, but LPT1 stays where it leads).
enum class PrinterFixed { kNo, kYes };
// Whether a viewer may be started for a picture: in the terminal, not in a headless run.
enum class Viewer { kNone, kSession };

class HostPrintDesk : public machine::PrintDesk {
 public:
  HostPrintDesk(PrinterConnection& connection, DeskPlaces places, machine::PrintSettings settings,
                PrinterFixed printer_fixed, Viewer viewer, double timeout_seconds);

  machine::DeskOutcome render_last_job(int lines_per_card) override;
  std::string sheets_problem() override;
  machine::DeskOutcome print_last_job_on_sheets(const std::string& queue,
                                                int lines_per_card) override;
  bool can_show_files() const override;
  machine::DeskOutcome show_file(const std::filesystem::path& file) override;
  machine::DeskOutcome print_alignment_card() override;
  std::vector<machine::SheetChoice> sheets() const override;
  machine::PrintSettings settings() const override { return settings_; }
  machine::DeskOutcome change_settings(const machine::PrintSettings& settings) override;
  std::vector<machine::QueueChoice> queues(std::string& problem) override;
  machine::DeskOutcome printer_file_summary() override;
  machine::DeskOutcome start_new_printer_file() override;
  std::string take_start_notice() override { return std::exchange(start_notice_, {}); }
  void set_start_notice(std::string notice) { start_notice_ = std::move(notice); }
  // Asked while a picture is drawn: true when the session it is drawn for is ending (a signal,
  // the terminal gone, Ctrl-C), which stops the drawing with no file made. None: never.
  void set_session_ending(std::function<bool()> ending) { session_ending_ = std::move(ending); }
  // A headless run sends sheets only to a scheduler CUPS_SERVER names (a test's own), never to
  // the system's.
  void send_sheets_only_to_a_named_scheduler() { named_scheduler_only_ = true; }

 private:
  PrinterConnection& connection_;
  DeskPlaces places_;
  // The file a file printer of the settings prints to.
  std::filesystem::path printer_file() const;
  // The last print job's cards of that many lines, laid out as the settings say.
  render::RenderRequest last_job_request(int lines_per_card) const;
  // Writes the settings to the settings file, when there is one; why not, when it cannot.
  std::string keep_settings_file(const machine::PrintSettings& settings) const;

  machine::PrintSettings settings_;
  PrinterFixed printer_fixed_;
  Viewer viewer_;
  double timeout_seconds_;
  std::string start_notice_;
  std::function<bool()> session_ending_;
  bool named_scheduler_only_ = false;
};

// The settings kept in the file; the defaults when there is none. A file that cannot be read
// or is malformed gives the defaults and says why in the problem (and, when asked, that the
// file as a whole could not be used).
machine::PrintSettings load_print_settings(const std::filesystem::path& file, std::string& problem,
                                           bool* unusable = nullptr);

}  // namespace app
