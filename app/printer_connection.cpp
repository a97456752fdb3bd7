/*
 * Passes print jobs on to the current printer and writes the same bytes to a copy file. begin_job
 * starts a fresh copy, send gathers bytes into blocks, and settle and end_job write out what is
 * held. A failing copy does not stop the printing, while a printer's failure goes to the caller. A
 * printer change during a job waits in next_printer_ until end_job.
 */
#include "app/printer_connection.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace app {

PrinterConnection::PrinterConnection(std::unique_ptr<machine::PrinterSink> printer,
                                     std::optional<std::filesystem::path> last_job_file)
    : printer_(std::move(printer)) {
  if (last_job_file) {
    last_job_file_ = *last_job_file;
    std::error_code ignored;
    // A regular file left from before counts as the last job until a new one begins.
    copy_whole_ = std::filesystem::is_regular_file(last_job_file_, ignored);
    return;
  }
  wants_own_folder_ = true;
}

// The temporary folder is made with the first print job: a run that prints nothing makes none.
void PrinterConnection::make_own_folder() {
  // Cleared first, so a failure here is not tried again; the jobs then print without a copy.
  wants_own_folder_ = false;
  std::error_code failed;
  const auto temporary = std::filesystem::temp_directory_path(failed);
  if (failed) return;
  // mkdtemp writes the final name over the X's, so it needs a string it can change.
  std::string folder = (temporary / "quillsender-XXXXXX").string();
  if (::mkdtemp(folder.data()) != nullptr) {
    own_folder_ = folder;
    last_job_file_ = own_folder_ / "last-job.prn";
  }
}

PrinterConnection::~PrinterConnection() {
  if (copy_ >= 0) ::close(copy_);
  if (!own_folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(own_folder_, ignored);
  }
}

void PrinterConnection::switch_to(std::unique_ptr<machine::PrinterSink> printer) {
  if (job_open_)
    next_printer_ = std::move(printer);
  else
    printer_ = std::move(printer);
}

void PrinterConnection::begin_job(std::string_view program) {
  // The printer goes first: if it throws, the earlier job's copy is still untouched.
  printer_->begin_job(program);
  job_open_ = true;
  if (copy_ >= 0) ::close(copy_);
  copy_ = -1;
  copy_whole_ = false;
  copy_held_.clear();
  if (wants_own_folder_) make_own_folder();
  if (last_job_file_.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(last_job_file_.parent_path(), ignored);
  copy_ = ::open(last_job_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  copy_whole_ = copy_ >= 0;
}

void PrinterConnection::send(std::string_view bytes) {
  if (!job_open_) begin_job({});
  // Bytes the printer throws on do not enter the copy.
  printer_->send(bytes);
  copy_held_.append(bytes);
  if (copy_held_.size() >= kCopyBlock) write_copy();
}

void PrinterConnection::settle() {
  printer_->settle();
  write_copy();
}

void PrinterConnection::discard_held() {
  printer_->discard_held();
  copy_held_.clear();
}

void PrinterConnection::write_copy() {
  std::string_view bytes = copy_held_;
  // A write may take part of the bytes, so the loop goes on with the rest. Without an open copy
  // the held bytes are just dropped.
  while (copy_ >= 0 && !bytes.empty()) {
    const ssize_t count = ::write(copy_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // The picture of this job cannot be made; printing goes on all the same.
      ::close(copy_);
      copy_ = -1;
      copy_whole_ = false;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  copy_held_.clear();
}

void PrinterConnection::end_job() {
  write_copy();
  if (copy_ >= 0) ::close(copy_);
  copy_ = -1;
  // The job counts as closed before the printer ends it, so a throw there does not leave it open.
  job_open_ = false;
  const auto switch_after = [this] {
    if (next_printer_) printer_ = std::move(next_printer_);
  };
  try {
    printer_->end_job();
  } catch (...) {
    switch_after();
    throw;
  }
  switch_after();
}

void PrinterConnection::print_job(std::string_view program, std::string_view bytes) {
  try {
    begin_job(program);
    send(bytes);
  } catch (...) {
    // Closes the job but drops a second failure, so that the caller gets the first.
    try {
      if (job_open_) end_job();
    } catch (...) {
    }
    throw;
  }
  end_job();
}

std::optional<std::filesystem::path> PrinterConnection::last_job() const {
  // While a job is open the file can lack the bytes still held.
  if (!copy_whole_ || last_job_file_.empty()) return std::nullopt;
  return last_job_file_;
}

}  // namespace app
