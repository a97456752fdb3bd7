// Where LPT1 leads: the printer the command line or the settings chose, which can change
// between print jobs, and a copy of the last print job for its picture.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "machine/printer.h"

namespace app {

class PrinterConnection : public machine::PrinterSink {
 public:
  // The last job's copy is kept in the file (replaced by each new job); without one, in a
  // temporary file of its own, removed with the connection.
  PrinterConnection(std::unique_ptr<machine::PrinterSink> printer,
                    std::optional<std::filesystem::path> last_job_file);
  ~PrinterConnection() override;
  PrinterConnection(const PrinterConnection&) = delete;
  PrinterConnection& operator=(const PrinterConnection&) = delete;

  // From the next print job on, LPT1 leads to this printer.
  void switch_to(std::unique_ptr<machine::PrinterSink> printer);

  void begin_job(std::string_view program) override;
  void send(std::string_view bytes) override;
  void settle() override;
  void discard_held() override;
  void end_job() override;
  bool job_open() const { return job_open_; }

  // Prints the bytes as one whole job of the program. Throws PrinterSinkFailure.
  void print_job(std::string_view program, std::string_view bytes);

  // Where the bytes of the last print job are, as far as they reached the printer; nothing when
  // no job has been kept (or the copy could not be written).
  std::optional<std::filesystem::path> last_job() const;

 private:
  // The copy of the job is written in blocks, as a printer file is.
  static constexpr std::size_t kCopyBlock = 16384;
  void write_copy();
  void make_own_folder();

  std::unique_ptr<machine::PrinterSink> printer_;
  std::unique_ptr<machine::PrinterSink> next_printer_;
  std::filesystem::path last_job_file_;
  std::filesystem::path own_folder_;  // the temporary folder of the copy, when it is ours
  std::string copy_held_;
  int copy_ = -1;
  bool copy_whole_ = false;
  bool job_open_ = false;
  bool wants_own_folder_ = false;  // the copy goes to a temporary folder, not made yet
};

}  // namespace app
