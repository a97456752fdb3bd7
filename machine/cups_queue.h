// A print job on a CUPS queue, through libcups: the scheduler is the one the CUPS client set-up
// names (CUPS_SERVER, client.conf), and no shell or command is involved.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _http_s http_t;

namespace machine {

// Why the queue did not take a job or its bytes, in the scheduler's words.
struct CupsFailure {
  bool timed_out = false;     // the scheduler did not answer within the time-out
  bool out_of_paper = false;  // the printer reports that it has no media
  std::string message;        // "QUEUE: why"
};

// Whether the text can name a CUPS queue: 1 to 127 printable characters without blanks, "/",
// "\", "#", "?" or quotes.
bool valid_queue_name(std::string_view name);

class CupsQueue {
 public:
  CupsQueue(std::string name, double timeout_seconds);
  // Cancels a job that was begun and not finished.
  ~CupsQueue();
  CupsQueue(const CupsQueue&) = delete;
  CupsQueue& operator=(const CupsQueue&) = delete;

  const std::string& name() const { return name_; }

  // Checks that the queue is there and not stopped, then opens a job of one document in the
  // format (a MIME type: "application/vnd.cups-raw", "application/pdf") with the job options
  // (IPP attributes such as "media"). Throws CupsFailure.
  void begin(std::string_view title, std::string_view format,
             const std::vector<std::pair<std::string, std::string>>& options = {});
  bool begun() const { return job_id_ != 0; }
  void write(std::string_view bytes);
  // Closes the document; the scheduler then prints the job.
  void finish();

 private:
  [[noreturn]] void fail(std::string why, bool out_of_paper = false) const;
  [[noreturn]] void fail_from_cups() const;
  void connect();
  void check_printer_state();
  void cancel() noexcept;

  std::string name_;
  double timeout_seconds_;
  http_t* http_ = nullptr;
  int job_id_ = 0;
};

}  // namespace machine
