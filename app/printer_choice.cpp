#include "app/printer_choice.h"

#include "app/modules.h"
#include "printers/device_sink.h"

namespace app {
namespace {

// LPT1 on a CUPS queue: CUPS printing is loaded when the first print job begins, so a session
// that never prints maps none of it, and one without it fails that job as the printer would.
class QueuePrinter : public machine::PrinterSink {
 public:
  QueuePrinter(std::string queue, double timeout_seconds)
      : queue_(std::move(queue)), timeout_seconds_(timeout_seconds) {}

  void begin_job(std::string_view program) override { loaded().begin_job(program); }
  void send(std::string_view bytes) override { loaded().send(bytes); }
  void settle() override {
    if (sink_) sink_->settle();
  }
  void discard_held() override {
    if (sink_) sink_->discard_held();
  }
  void end_job() override {
    if (sink_) sink_->end_job();
  }

 private:
  machine::PrinterSink& loaded() {
    if (!sink_) {
      std::string problem;
      const printers::Cups* cups = app::cups(problem);
      if (cups == nullptr)
        throw machine::PrinterSinkFailure{
            machine::code::kDeviceFault, queue_ + ": " + problem,
            machine::upper_case("queue " + queue_ + ": CUPS printing is not installed")};
      sink_ = cups->raw_printer(queue_, timeout_seconds_);
    }
    return *sink_;
  }

  std::string queue_;
  double timeout_seconds_;
  std::unique_ptr<machine::PrinterSink> sink_;
};

}  // namespace

std::unique_ptr<machine::PrinterSink> make_printer(const machine::PrintSettings& settings,
                                                   const std::filesystem::path& default_file,
                                                   double timeout_seconds) {
  switch (settings.sink) {
    case machine::SinkKind::kQueue:
      return std::make_unique<QueuePrinter>(settings.target, timeout_seconds);
    case machine::SinkKind::kDevice:
      return std::make_unique<printers::DeviceSink>(settings.target, timeout_seconds);
    case machine::SinkKind::kFile:
      break;
  }
  return std::make_unique<machine::FileSink>(
      settings.target.empty() ? default_file : std::filesystem::path(settings.target));
}

std::optional<machine::PrintSettings> printer_of_options(const Options& options) {
  machine::PrintSettings settings;
  if (options.printer) {
    settings.sink = machine::SinkKind::kFile;
    settings.target = options.printer->string();
  } else if (options.printer_queue) {
    settings.sink = machine::SinkKind::kQueue;
    settings.target = *options.printer_queue;
  } else if (options.printer_device) {
    settings.sink = machine::SinkKind::kDevice;
    settings.target = options.printer_device->string();
  } else {
    return std::nullopt;
  }
  return settings;
}

}  // namespace app
