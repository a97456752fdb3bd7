// The cards of a printer file drawn on sheets of postcards and sent as one PDF job to a CUPS
// queue with a driver: what print-sheet and MAILER's sheet item both do.
#pragma once

#include <istream>
#include <string>

#include "render/renderer.h"

namespace app {

struct SheetsSent {
  render::RenderResult result;  // the cards, and the sheets (pages) they took
  int job_number = 0;           // the scheduler's number for the job; 0 when it gave none
};

// Why the sheets did not go to the queue: the package's words or the scheduler's.
struct SheetsRefused {
  enum class Why {
    kPartMissing,  // CUPS printing is not installed
    kScheduler,    // the scheduler cannot be asked
    kNoSuchQueue,
    kRawQueue,    // the card printer's kind of queue: it would print the PDF's bytes as they are
    kJobRefused,  // the queue refused the job or its bytes (stopped, not accepting)
  };
  Why why;
  std::string message;
};

// Draws the stream's cards on the request's sheet (which must be given) and sends them to the
// queue as one job named after the request's title, with the sheet's paper and the pages as
// they are (print-scaling none). Throws SheetsRefused, or render::RenderError (nothing printed,
// the renderer not installed).
SheetsSent send_sheets(std::istream& stream, const render::RenderRequest& request,
                       const std::string& queue, double timeout_seconds);

}  // namespace app
