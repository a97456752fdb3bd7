/*
 * Talks to the print scheduler through libcups, both to list its queues and to send one document
 * at a time to a queue. A job goes through begin, write and finish in that order: begin connects,
 * checks the printer and opens the document, and finish closes it. A nonzero job_id_ means that a
 * job is open, and cancel or finish sets it back to 0. The connection is opened once and kept for
 * later jobs of the same object. Errors leave as CupsFailure, with one text for the log and one in
 * upper case for the fault box.
 */
#include "printers/cups_queue.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

#include "machine/printer.h"

namespace printers {
namespace {

// libcups asks this when the scheduler has not answered within the time-out: give up.
int give_up(http_t*, void*) {
  // Zero makes libcups drop the request; a nonzero value would make it wait for another time-out
  // period.
  return 0;
}

// Whether the printer's state reasons say it has no media: "media-empty" or "media-needed", as
// an error or plain (a warning or report still prints).
bool reports_no_media(ipp_attribute_t* reasons) {
  // A printer that sends no reasons gives a null attribute, which counts as having media.
  for (int i = 0; reasons != nullptr && i < ippGetCount(reasons); ++i) {
    const char* text = ippGetString(reasons, i, nullptr);
    const std::string_view reason = text != nullptr ? text : "";
    for (const std::string_view media : {"media-empty", "media-needed"})
      if (reason == media || reason == std::string(media) + "-error") return true;
  }
  return false;
}

}  // namespace

std::string job_title(std::string_view name) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp takes 19 characters and its terminating null, so 32 bytes are enough.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(name.empty() ? "QUILLSENDER" : name) + " " + stamp;
}

std::vector<QueueEntry> scheduler_queues(double timeout_seconds) {
  // The connect call wants milliseconds while httpSetTimeout takes seconds: 2.5 becomes 2500 here
  // and stays 2.5 there.
  const int timeout_ms = static_cast<int>(std::lround(timeout_seconds * 1000));
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              timeout_ms, nullptr);
  if (http == nullptr)
    throw CupsFailure{false, false,
                      std::string("cannot reach the print scheduler at ") + cupsServer() + ": " +
                          std::strerror(errno),
                      "THE PRINT SCHEDULER CANNOT BE REACHED"};
  httpSetTimeout(http, timeout_seconds, give_up, nullptr);
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  static const char* const kWanted[] = {"printer-name", "printer-state", "printer-make-and-model",
                                        "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kWanted)), nullptr, kWanted);
  // cupsDoRequest frees the request itself, so only the response is deleted below. A null response
  // has no attributes, and the loop then runs zero times.
  ipp_t* response = cupsDoRequest(http, request, "/");
  std::vector<QueueEntry> queues;
  QueueEntry entry;
  bool in_printer = false;
  // The response is one flat list in which the printers are told apart only by attributes of
  // another group between them. Such an attribute closes the current entry; one without a name is
  // dropped, and the reset brings back the defaults, so that accepting is true again for the next
  // printer.
  const auto finish_printer = [&] {
    if (in_printer && !entry.name.empty()) queues.push_back(entry);
    entry = {};
    in_printer = false;
  };
  for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
       attribute = ippNextAttribute(response)) {
    if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER) {
      finish_printer();
      continue;
    }
    in_printer = true;
    const std::string_view name = ippGetName(attribute) != nullptr ? ippGetName(attribute) : "";
    if (name == "printer-name") {
      entry.name = ippGetString(attribute, 0, nullptr);
    } else if (name == "printer-state") {
      const int state = ippGetInteger(attribute, 0);
      entry.state = state == IPP_PSTATE_STOPPED      ? "STOPPED"
                    : state == IPP_PSTATE_PROCESSING ? "PRINTING"
                                                     : "IDLE";
    } else if (name == "printer-make-and-model") {
      const char* model = ippGetString(attribute, 0, nullptr);
      // A queue counts as raw when it reports no model, an empty one, or the name CUPS gives to a
      // queue without a driver.
      entry.raw =
          model == nullptr || *model == '\0' || std::string_view(model) == "Local Raw Printer";
    } else if (name == "printer-is-accepting-jobs") {
      entry.accepting = ippGetBoolean(attribute, 0) != 0;
    }
  }
  // The list can end inside a printer's group, with no separator after it; without this call the
  // last queue would be lost.
  finish_printer();
  const ipp_status_t status = cupsLastError();
  // Copied before the clean-up, because libcups owns the text and may overwrite it in later calls.
  const std::string why = cupsLastErrorString();
  ippDelete(response);
  httpClose(http);
  // A scheduler with no queue at all answers "not found".
  if (status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND)
    throw CupsFailure{false, false, "the print scheduler: " + why,
                      machine::upper_case("the print scheduler: " + why)};
  std::sort(queues.begin(), queues.end(),
            [](const QueueEntry& a, const QueueEntry& b) { return a.name < b.name; });
  return queues;
}

CupsQueue::CupsQueue(std::string name, double timeout_seconds)
    : name_(std::move(name)), timeout_seconds_(timeout_seconds) {}

CupsQueue::~CupsQueue() {
  // Must come before the close, since cancelling needs the connection. After a finish the job id
  // is 0 and nothing is cancelled.
  cancel();
  if (http_ != nullptr) httpClose(http_);
}

// A time-out on the connection overrides the caller's words and clears out_of_paper, so the two
// flags are never both set. With the queue "cards", the reason "no job is open" and nothing in
// shown, the log gets "cards: no job is open" and the box "QUEUE CARDS: NO JOB IS OPEN".
void CupsQueue::fail(std::string why, bool out_of_paper, std::string shown) const {
  const bool timed_out = http_ != nullptr && httpError(http_) == ETIMEDOUT;
  if (timed_out) why = "the print scheduler does not answer";
  if (timed_out || shown.empty()) shown = ": " + why;
  throw CupsFailure{timed_out, out_of_paper && !timed_out, name_ + ": " + why,
                    machine::upper_case("queue " + name_ + shown)};
}

void CupsQueue::fail_from_cups() const {
  // Any status other than these two leaves shown empty, and fail then builds the box text from the
  // scheduler's words.
  const ipp_status_t status = cupsLastError();
  fail(cupsLastErrorString(), false,
       status == IPP_STATUS_ERROR_NOT_FOUND            ? ": no such queue"
       : status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? " is not accepting jobs"
                                                       : "");
}

void CupsQueue::connect() {
  // A later job on this object reuses the open connection.
  if (http_ != nullptr) return;
  const int timeout_ms = static_cast<int>(std::lround(timeout_seconds_ * 1000));
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeout_ms,
                       nullptr);
  if (http_ == nullptr)
    fail(std::string("cannot reach the print scheduler at ") + cupsServer() + ": " +
         std::strerror(errno));
  httpSetTimeout(http_, timeout_seconds_, give_up, nullptr);
}

// A stopped queue still takes jobs and holds them: the printer would look as if it printed.
void CupsQueue::check_printer_state() {
  char uri[HTTP_MAX_URI];
  // The host in this URI does not choose the server: the request travels over http_, and the URI
  // only names the printer to it.
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", name_.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kWanted[] = {"printer-state", "printer-state-message",
                                        "printer-is-accepting-jobs", "printer-state-reasons"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kWanted)), nullptr, kWanted);
  ipp_t* response = cupsDoRequest(http_, request, "/");
  // Statuses up to IPP_STATUS_OK_CONFLICTING are successes, some with remarks; the higher ones are
  // errors.
  if (response == nullptr || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
    ippDelete(response);
    fail_from_cups();
  }
  ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
  ipp_attribute_t* accepting =
      ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  ipp_attribute_t* reasons = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD);
  std::string why, shown;
  const bool out_of_paper = reports_no_media(reasons);
  // Tested before the stopped state, because a printer may stop for lack of paper, and the caller
  // needs out_of_paper to tell that case apart.
  if (out_of_paper) {
    why = "the printer is out of paper";
    shown = " is out of paper";
  } else if (state != nullptr && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED) {
    why = "the printer is stopped";
    shown = " is stopped";
  } else if (accepting != nullptr && !ippGetBoolean(accepting, 0)) {
    why = "the queue is not accepting jobs";
    shown = " is not accepting jobs";
  }
  // The state's message says why a printer stopped ("Out of card stock"); a queue that only
  // refuses jobs has the scheduler's own "Rejecting Jobs" there, which the box has said.
  const bool stopped =
      out_of_paper || (state != nullptr && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED);
  if (!why.empty() && message != nullptr) {
    const char* words = ippGetString(message, 0, nullptr);
    if (words != nullptr && *words != '\0') {
      // A stopped printer with the message "Out of card stock" gives the log "the printer is
      // stopped (Out of card stock)" and the box "IS STOPPED: OUT OF CARD STOCK" after the queue's
      // name.
      why += std::string(" (") + words + ")";
      if (stopped) shown += std::string(": ") + words;
    }
  }
  // Freed before fail, which throws; why and shown hold their own copies of the text by now.
  ippDelete(response);
  if (!why.empty()) fail(why, out_of_paper, shown);
}

void CupsQueue::begin(std::string_view name, std::string_view format,
                      const std::vector<std::pair<std::string, std::string>>& options) {
  // While a job is open a second begin does nothing, and its name, format and options are ignored.
  if (job_id_ != 0) return;
  connect();
  check_printer_state();
  const std::string job_title = printers::job_title(name);
  cups_option_t* job_options = nullptr;
  int count = 0;
  for (const auto& [option, value] : options)
    count = cupsAddOption(option.c_str(), value.c_str(), count, &job_options);
  job_id_ = cupsCreateJob(http_, name_.c_str(), job_title.c_str(), count, job_options);
  cupsFreeOptions(count, job_options);
  // cupsCreateJob answers 0 on failure, which is also the mark for no open job, so there is
  // nothing to cancel.
  if (job_id_ == 0) fail_from_cups();
  const std::string document_format(format);
  if (cupsStartDocument(http_, name_.c_str(), job_id_, job_title.c_str(), document_format.c_str(),
                        1) != HTTP_STATUS_CONTINUE) {
    // Copied first, since cancelling is a request of its own and replaces the last error. The
    // cancel keeps a job without a document from staying in the queue.
    const std::string why = cupsLastErrorString();
    cancel();
    fail(why);
  }
}

void CupsQueue::write(std::string_view bytes) {
  if (job_id_ == 0) fail("no job is open");
  if (cupsWriteRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    // An error on the connection itself is preferred, as the last CUPS error may not describe it.
    // The job stays open after a failure, until it is finished or the destructor cancels it.
    const std::string why = httpError(http_) != 0 ? std::strerror(httpError(http_))
                                                  : std::string(cupsLastErrorString());
    fail(why);
  }
}

void CupsQueue::finish() {
  if (job_id_ == 0) return;
  const ipp_status_t status = cupsFinishDocument(http_, name_.c_str());
  const std::string why = cupsLastErrorString();
  const int job = job_id_;
  // Cleared before the check, so that a failed finish also leaves the object ready for a new
  // begin. The number is published in finished_job_ only on success; after a failure it keeps that
  // of the earlier job.
  job_id_ = 0;
  if (status > IPP_STATUS_OK_CONFLICTING) fail(why);
  finished_job_ = job;
}

void CupsQueue::cancel() noexcept {
  if (job_id_ == 0) return;
  const int job = job_id_;
  job_id_ = 0;
  // The result is ignored: this runs in the destructor and on error paths, where nothing more
  // could be done with it.
  if (http_ != nullptr) cupsCancelJob2(http_, name_.c_str(), job, 0);
}

}  // namespace printers
