// LPT1 on a CUPS queue in raw mode: the bytes reach the printer exactly as sent.
#pragma once

#include <memory>
#include <string>

#include "machine/printer.h"
#include "printers/cups_queue.h"

namespace printers {

// Each print job is one CUPS job named after the program and the time ("MAILRUN 2024-03-01
// 14:05:09"), opened when its first byte comes and closed when it ends. A queue that is missing,
// stopped or refuses the job is 25, with the scheduler's own words; a scheduler that does not
// answer within the time-out is 24.
class CupsSink : public machine::PrinterSink {
 public:
  explicit CupsSink(std::string queue, double timeout_seconds = machine::kPrinterTimeoutSeconds);

  void begin_job(std::string_view program) override;
  void send(std::string_view bytes) override;
  void end_job() override;

 private:
  [[noreturn]] static void fail(const CupsFailure& failure);

  std::string queue_;
  double timeout_seconds_;
  std::unique_ptr<CupsQueue> job_;
};

}  // namespace printers
