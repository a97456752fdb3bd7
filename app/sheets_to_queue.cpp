#include "app/sheets_to_queue.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/modules.h"
#include "printers/cups.h"

namespace app {
namespace {

using Why = SheetsRefused::Why;

[[noreturn]] void refuse(Why why, std::string message) {
  throw SheetsRefused{why, std::move(message)};
}

// The queue to send sheets to, checked against the scheduler's list: there, and not raw.
void check_queue(const printers::Cups& cups, const std::string& queue, double timeout_seconds) {
  std::vector<printers::QueueEntry> queues;
  try {
    queues = cups.queues(timeout_seconds);
  } catch (const printers::CupsFailure& failure) {
    refuse(Why::kScheduler, queue + ": " + failure.message);
  }
  std::string driver_queues;
  for (const auto& entry : queues)
    if (!entry.raw) driver_queues += (driver_queues.empty() ? "" : ", ") + entry.name;
  const auto chosen = std::find_if(queues.begin(), queues.end(),
                                   [&](const auto& entry) { return entry.name == queue; });
  if (chosen == queues.end())
    refuse(Why::kNoSuchQueue,
           "the print scheduler has no queue " + queue +
               (driver_queues.empty() ? "" : " (queues for sheets: " + driver_queues + ")"));
  // The sheets are a PDF: a raw queue would hand its bytes to the printer as they are.
  if (chosen->raw)
    refuse(Why::kRawQueue,
           queue +
               " is a raw queue, for the card printer: it would print the PDF's bytes as they "
               "are. " +
               (driver_queues.empty()
                    ? "Add the sheet printer with its driver and print on that queue."
                    : "Print the sheets on a queue with a driver: " + driver_queues + "."));
}

}  // namespace

SheetsSent send_sheets(std::istream& stream, const render::RenderRequest& request,
                       const std::string& queue, double timeout_seconds) {
  std::string problem;
  const render::Renderer* renderer = app::renderer(problem);
  if (renderer == nullptr)
    throw render::RenderError(render::RenderError::Kind::kCannotWrite, problem);
  const printers::Cups* cups = app::cups(problem);
  if (cups == nullptr) refuse(Why::kPartMissing, queue + ": " + problem);
  check_queue(*cups, queue, timeout_seconds);
  const auto job = cups->job(queue, timeout_seconds);
  std::optional<printers::CupsFailure> refused;
  const render::PdfOutput to_queue = [&](std::string_view bytes) {
    try {
      if (!job->begun())
        // The sheet's paper, and the page as it is: scaled to fit, the cards would no longer
        // meet the postcards of the sheet.
        job->begin(request.title, "application/pdf",
                   {{"media", std::string(request.sheet->media)}, {"print-scaling", "none"}});
      job->write(bytes);
      return true;
    } catch (const printers::CupsFailure& failure) {
      refused = failure;
      return false;
    }
  };
  try {
    SheetsSent sent;
    sent.result = renderer->render_cards(stream, request, &to_queue, nullptr);
    job->finish();
    sent.job_number = job->job_number();
    return sent;
  } catch (const render::RenderError& error) {
    if (!refused) throw;
  } catch (const printers::CupsFailure& failure) {
    refused = failure;
  }
  refuse(Why::kJobRefused, refused->message);
}

}  // namespace app
