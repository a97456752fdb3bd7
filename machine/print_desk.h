// The host's printing services beyond LPT1 itself, for MAILER's printing items: a picture of
// the last print job, the last print job on a sheet printer, the alignment card, and the
// printing settings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "machine/print_settings.h"

namespace machine {

// How a request went: done, with what to tell the user (upper-case, as the package's own texts
// are), or refused, with why, in the host's words.
struct DeskOutcome {
  bool done = false;
  std::string text;
  std::filesystem::path file;  // the file made, when there is one
  int cards = 0;               // the cards a picture shows
};

// A sheet of postcards the pictures can be laid out on: its name and what it is.
struct SheetChoice {
  std::string name;
  std::string description;
};

// A queue of the print scheduler, to pick from: its name, its state ("IDLE", "PRINTING",
// "STOPPED") and whether it is raw (no driver: what the card printer wants).
struct QueueChoice {
  std::string name;
  std::string state;
  bool raw = false;
  bool accepting = true;
};

class PrintDesk {
 public:
  virtual ~PrintDesk() = default;

  // Renders the last print job to a PDF, cut into cards of that many lines (card stock, or the
  // sheet layout of the settings), and says where it is.
  virtual DeskOutcome render_last_job(int lines_per_card = 33) = 0;
  // Why the last print job cannot go on sheets now (a part of the package not installed, card
  // stock in the settings, nothing printed yet); empty when it can.
  virtual std::string sheets_problem() = 0;
  // Prints the last print job's cards of that many lines on the sheet layout of the settings,
  // with its offsets, as one job to the CUPS queue, which must have a driver; the queue is kept
  // in the settings as the sheet queue. Done: the cards, sheets, queue and the scheduler's job
  // number in the text; refused: why, in the scheduler's words where it has them.
  virtual DeskOutcome print_last_job_on_sheets(const std::string& queue, int lines_per_card) = 0;
  // Whether a graphical session is there to show a PDF in ($DISPLAY or $WAYLAND_DISPLAY) and the
  // machine runs in the terminal (a headless run never starts a viewer).
  virtual bool can_show_files() const = 0;
  // Opens the file with the session's viewer (xdg-open), started directly, without a shell;
  // returns at once.
  virtual DeskOutcome show_file(const std::filesystem::path& file) = 0;
  // Prints the alignment card as one print job on the printer LPT1 now leads to. A failure is
  // reported, not raised: no program's handler is asked.
  virtual DeskOutcome print_alignment_card() = 0;

  // The sheets of postcards there are, in the order a user goes through them.
  virtual std::vector<SheetChoice> sheets() const = 0;
  virtual PrintSettings settings() const = 0;
  // Checks and keeps the settings; LPT1 leads to the new printer from the next print job on,
  // unless the command line chose the printer.
  virtual DeskOutcome change_settings(const PrintSettings& settings) = 0;
  // The queues of the print scheduler; none, with why in the problem, when it cannot be asked.
  virtual std::vector<QueueChoice> queues(std::string& problem) = 0;
  // The printer file of the settings: how much it holds (its size and cards, in the text), and
  // emptying it for a new start. Refused when the printer is not a file.
  virtual DeskOutcome printer_file_summary() = 0;
  virtual DeskOutcome start_new_printer_file() = 0;

  // What MAILER's first menu tells of the printer as the machine started (its printer file could
  // not be opened, say), once; empty when all is well.
  virtual std::string take_start_notice() { return {}; }
};

}  // namespace machine
