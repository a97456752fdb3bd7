#include "app/printer_choice.h"

#include "machine/cups_sink.h"
#include "machine/device_sink.h"

namespace app {

std::unique_ptr<machine::PrinterSink> make_printer(const machine::PrintSettings& settings,
                                                   const std::filesystem::path& default_file,
                                                   double timeout_seconds) {
  switch (settings.sink) {
    case machine::SinkKind::kQueue:
      return std::make_unique<machine::CupsSink>(settings.target, timeout_seconds);
    case machine::SinkKind::kDevice:
      return std::make_unique<machine::DeviceSink>(settings.target, timeout_seconds);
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
