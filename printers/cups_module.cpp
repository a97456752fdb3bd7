// CUPS printing's entry as a module: the package loads cups.so when a queue is first used.
#include "printers/cups.h"
#include "printers/cups_queue.h"
#include "printers/cups_sink.h"

namespace {

// Holds no state and only passes calls on to scheduler_queues, CupsSink and CupsQueue; a new sink
// or job opens no connection until it begins.
class ModuleCups : public printers::Cups {
 public:
  std::unique_ptr<machine::PrinterSink> raw_printer(std::string queue,
                                                    double timeout_seconds) const override {
    return std::make_unique<printers::CupsSink>(std::move(queue), timeout_seconds);
  }
  std::vector<printers::QueueEntry> queues(double timeout_seconds) const override {
    return printers::scheduler_queues(timeout_seconds);
  }
  std::unique_ptr<printers::QueueJob> job(std::string queue,
                                          double timeout_seconds) const override {
    return std::make_unique<printers::CupsQueue>(std::move(queue), timeout_seconds);
  }
};

}  // namespace

extern "C" const printers::Cups* quillsender_cups() {
  // Built on the first call and shared by every later one; the module keeps ownership, so callers
  // must not delete the pointer.
  static const ModuleCups cups;
  return &cups;
}
