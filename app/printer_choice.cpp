/*
 * Turns printing settings into a printer, and the command line's printer options into such
 * settings. printer_of_options gives the settings, make_printer builds the sink for their kind,
 * and printer_at_start wraps make_printer so that a file that cannot be opened ends in a stand-by
 * printer and a notice. The two sinks defined here put their failures off until a job prints: one
 * loads CUPS on first use, the other throws a failure prepared when it was made.
 */
#include "app/printer_choice.h"

#include <cerrno>
#include <system_error>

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
  // This, discard_held and end_job pass over a printer not loaded yet: no byte has gone to it, so
  // there is nothing to settle, drop or end.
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
  // Makes the CUPS printer once and keeps it for later jobs. After a throw sink_ is still empty,
  // so the next begin_job or send asks for CUPS again.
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

// A printer file that cannot be opened: every print job fails as the printer, with why.
class UnopenedPrinterFile : public machine::PrinterSink {
 public:
  // The first text has the full path, the upper-case one just the file's name.
  UnopenedPrinterFile(const std::filesystem::path& file, const std::string& why)
      : failure_(machine::code::kDeviceFault, "printer file " + file.string() + ": " + why,
                 machine::upper_case("printer file " + file.filename().string() + ": " + why)) {}
  void begin_job(std::string_view) override { throw failure_; }
  void send(std::string_view) override { throw failure_; }

 private:
  machine::PrinterSinkFailure failure_;
};

constexpr std::string_view kDefaultFileNotice =
    "THE PRINTER FILE CANNOT BE OPENED: PRINTING GOES TO ";
constexpr std::string_view kReadOnlyNotice =
    "READ-ONLY DATA FOLDER: PRINTING AND SAVING ARE NOT POSSIBLE";
constexpr std::string_view kNoPrinterFileNotice =
    "NO PRINTER FILE CAN BE OPENED: PRINTING IS NOT POSSIBLE";

}  // namespace

std::unique_ptr<machine::PrinterSink> printer_at_start(const machine::PrintSettings& settings,
                                                       const std::filesystem::path& default_file,
                                                       double timeout_seconds,
                                                       std::string& notice) {
  // A success leaves the notice as the caller passed it. Exceptions other than std::system_error
  // go on to the caller.
  try {
    return make_printer(settings, default_file, timeout_seconds);
  } catch (const std::system_error&) {
  }
  try {
    // With an empty target in file settings this opens the same default file a second time, and a
    // lasting error leads to the catch below.
    auto fallback = std::make_unique<machine::FileSink>(default_file);
    notice = std::string(kDefaultFileNotice) + default_file.filename().string();
    return fallback;
  } catch (const std::system_error& failure) {
    const int why = failure.code().value();
    // A write refused by the file system or by permissions gives the read-only notice; another
    // error, such as ENOENT for a missing folder, gives the general one.
    notice = why == EROFS || why == EACCES || why == EPERM ? kReadOnlyNotice : kNoPrinterFileNotice;
    return std::make_unique<UnopenedPrinterFile>(default_file, failure.code().message());
  }
}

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
  // When several are set, a file wins over a queue and a queue over a device.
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
