// LPT1 on a printer device node of the host, such as a USB line printer (/dev/usb/lp0).
#pragma once

#include <filesystem>
#include <string_view>

#include "machine/printer.h"

namespace printers {

// The node is opened for writing (never made) when a print job begins and closed when it ends,
// so the printer may be switched off or unplugged between jobs; a plain file is refused. A write
// that the device has not taken within the time-out is 24, a device out of paper (ENOSPC, as the
// line printer drivers say it) 27, and every other failure, opening included, 25.
class DeviceSink : public machine::PrinterSink {
 public:
  explicit DeviceSink(std::filesystem::path node,
                      double timeout_seconds = machine::kPrinterTimeoutSeconds);
  ~DeviceSink() override;
  DeviceSink(const DeviceSink&) = delete;
  DeviceSink& operator=(const DeviceSink&) = delete;

  void begin_job(std::string_view program) override;
  void send(std::string_view bytes) override;
  void end_job() override;

 private:
  [[noreturn]] void fail(int failure_code, int error_number) const;

  std::filesystem::path node_;
  double timeout_seconds_;
  int descriptor_ = -1;
};

}  // namespace printers
