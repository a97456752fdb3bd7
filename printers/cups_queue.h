// A print job on a CUPS queue, through libcups: the scheduler is the one the CUPS client set-up
// names (CUPS_SERVER, client.conf), and no shell or command is involved.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printers/cups.h"

typedef struct _http_s http_t;

namespace printers {

// "NAME YYYY-MM-DD HH:MM:SS" in local time: how the package names its jobs for the queue.
std::string job_title(std::string_view name);

// The queues of the scheduler the CUPS client set-up names. Throws CupsFailure.
std::vector<QueueEntry> scheduler_queues(double timeout_seconds);

class CupsQueue : public QueueJob {
 public:
  CupsQueue(std::string name, double timeout_seconds);
  // Cancels a job that was begun and not finished.
  ~CupsQueue();
  CupsQueue(const CupsQueue&) = delete;
  CupsQueue& operator=(const CupsQueue&) = delete;

  const std::string& name() const { return name_; }

  void begin(std::string_view name, std::string_view format,
             const std::vector<std::pair<std::string, std::string>>& options = {}) override;
  bool begun() const override { return job_id_ != 0; }
  void write(std::string_view bytes) override;
  void finish() override;
  int job_number() const override { return finished_job_; }

 private:
  // Fails with the scheduler's words for the log, and the fault box's words after the queue's
  // name ("IS STOPPED: OUT OF CARD STOCK"; by default ": " and the words in upper case).
  [[noreturn]] void fail(std::string why, bool out_of_paper = false, std::string shown = {}) const;
  // The scheduler's last error: a queue it does not know is "NO SUCH QUEUE".
  [[noreturn]] void fail_from_cups() const;
  void connect();
  void check_printer_state();
  void cancel() noexcept;

  std::string name_;
  double timeout_seconds_;
  http_t* http_ = nullptr;
  int job_id_ = 0;
  int finished_job_ = 0;
};

}  // namespace printers
