/*
 * Turns the bytes for LPT1 into CUPS jobs, holding at most one CupsQueue in job_. A job starts
 * through begin_job or with the first bytes sent, and a CupsFailure goes on as a
 * PrinterSinkFailure whose code is chosen from its flags.
 */
#include "printers/cups_sink.h"

#include <cups/cups.h>

namespace printers {

CupsSink::CupsSink(std::string queue, double timeout_seconds)
    : queue_(std::move(queue)), timeout_seconds_(timeout_seconds) {}

void CupsSink::fail(const CupsFailure& failure) {
  namespace code = machine::code;
  const int failure_code = failure.timed_out      ? code::kDeviceTimeout
                           : failure.out_of_paper ? code::kOutOfPaper
                                                  : code::kDeviceFault;
  throw machine::PrinterSinkFailure{failure_code, failure.message, failure.shown};
}

void CupsSink::begin_job(std::string_view program) {
  if (job_ && job_->begun()) return;
  auto job = std::make_unique<CupsQueue>(queue_, timeout_seconds_);
  try {
    job->begin(program, CUPS_FORMAT_RAW);
  } catch (const CupsFailure& failure) {
    fail(failure);
  }
  // Stored only once begun, so a failed start leaves job_ as it was.
  job_ = std::move(job);
}

void CupsSink::send(std::string_view bytes) {
  if (!job_ || !job_->begun()) begin_job({});
  try {
    job_->write(bytes);
  } catch (const CupsFailure& failure) {
    // The job cannot go on: the rest of it goes out as a new job when printing goes on.
    job_.reset();
    fail(failure);
  }
}

void CupsSink::end_job() {
  if (!job_) return;
  // Moved out first, so job_ is empty even when finish throws.
  auto job = std::move(job_);
  try {
    job->finish();
  } catch (const CupsFailure& failure) {
    fail(failure);
  }
}

}  // namespace printers
