// CUPS printing as the rest of the package sees it: LPT1 on a raw queue, and jobs of one
// document for the sheets of postcards. CUPS is a module of its own (cups.so, with libcups),
// loaded when a queue is first used; this header is all that the package's core knows of it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/printer.h"

namespace printers {

// Why the queue did not take a job or its bytes, in the scheduler's words.
struct CupsFailure {
  bool timed_out = false;     // the scheduler did not answer within the time-out
  bool out_of_paper = false;  // the printer reports that it has no media
  std::string message;        // "QUEUE: why"
  std::string shown;          // for the fault box: "QUEUE CARDS IS NOT ACCEPTING JOBS"
};

// A job of one document on a queue.
class QueueJob {
 public:
  virtual ~QueueJob() = default;
  // Checks that the queue is there and not stopped, then opens a job named after the name and
  // the local time ("NAME 2026-12-22 08:30:00") in the format (a MIME type:
  // "application/vnd.cups-raw", "application/pdf") with the job options (IPP attributes such as
  // "media"). Throws CupsFailure.
  virtual void begin(std::string_view name, std::string_view format,
                     const std::vector<std::pair<std::string, std::string>>& options = {}) = 0;
  virtual bool begun() const = 0;
  virtual void write(std::string_view bytes) = 0;
  // Closes the document; the scheduler then prints the job.
  virtual void finish() = 0;
  // The scheduler's number for the job last finished; 0 before one is.
  virtual int job_number() const = 0;
};

// A queue of the scheduler, as the printer screen and print-sheet show it.
struct QueueEntry {
  std::string name;
  std::string state;  // "IDLE", "PRINTING" or "STOPPED"
  bool accepting = true;
  // A raw queue passes the bytes to the printer untouched (no driver): right for the card
  // printer, wrong for a PDF of sheets.
  bool raw = false;
};

class Cups {
 public:
  virtual ~Cups() = default;
  // The scheduler's queues, by name. Throws CupsFailure when the scheduler cannot be asked.
  virtual std::vector<QueueEntry> queues(double timeout_seconds) const = 0;
  // LPT1 on the raw queue: each print job one CUPS job.
  virtual std::unique_ptr<machine::PrinterSink> raw_printer(std::string queue,
                                                            double timeout_seconds) const = 0;
  // A job of one document on the queue, begun by its first begin().
  virtual std::unique_ptr<QueueJob> job(std::string queue, double timeout_seconds) const = 0;
};

// The module's one entry: extern "C" const printers::Cups* quillsender_cups().
inline constexpr const char* kCupsEntry = "quillsender_cups";
using CupsEntry = const Cups* (*)();

}  // namespace printers
