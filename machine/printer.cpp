// The printer on LPT1: column tracking, width breaks, line-by-line delivery, print jobs and
// injected faults.
#include "machine/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "machine/dos.h"

namespace machine {
namespace {

// What a byte does to the print column. Control bytes (the pitch bytes 15 and 18 among them) take
// no column; a carriage return goes back to column 1; every other byte prints in one column.
enum class ColumnMove { kNone, kOne, kBackToStart };

constexpr std::array<ColumnMove, 256> kColumnMoves = [] {
  std::array<ColumnMove, 256> moves{};
  for (std::size_t byte = 0; byte < moves.size(); ++byte)
    moves[byte] = byte < 32 || byte == 127 ? ColumnMove::kNone : ColumnMove::kOne;
  moves['\r'] = ColumnMove::kBackToStart;
  return moves;
}();

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

int printer_failure_for_errno(int error_number) {
  return failure_code_for_errno(error_number) == code::kDiskFull ? code::kOutOfPaper
                                                                 : code::kDeviceFault;
}

// ---- FileSink ----

FileSink::FileSink(const std::filesystem::path& path)
    : name_(path.filename().string()),
      descriptor_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666)) {
  if (descriptor_ < 0)
    throw std::system_error(errno, std::generic_category(), "printer file " + path.string());
}

FileSink::~FileSink() {
  try {
    write_held();
  } catch (const PrinterSinkFailure&) {
    // Nothing is left to tell: the machine has stopped.
  }
  if (descriptor_ >= 0) ::close(descriptor_);
}

namespace {
// A card is some 1,500 bytes: a block holds about ten.
constexpr std::size_t kFileBlock = 16384;
}  // namespace

void FileSink::send(std::string_view bytes) {
  held_.append(bytes);
  if (held_.size() >= kFileBlock) write_held();
}

void FileSink::write_held() {
  std::size_t written = 0;
  while (written < held_.size()) {
    const ssize_t count = ::write(descriptor_, held_.data() + written, held_.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error_number = errno;
      held_.erase(0, written);
      const std::string why = error_number == ENOSPC ? "disk full" : std::strerror(error_number);
      throw PrinterSinkFailure{printer_failure_for_errno(error_number),
                               {},
                               upper_case("printer file " + name_ + ": " + why)};
    }
    written += static_cast<std::size_t>(count);
  }
  held_.clear();
}

// ---- Printer ----

Printer::Printer(PrinterSink& sink, Failures& failures, EventLog& log)
    : sink_(sink), failures_(failures), log_(log) {}

Printer::~Printer() {
  try {
    end_job();
  } catch (...) {
  }
}

std::optional<PrinterSinkFailure> Printer::end_job() {
  std::optional<PrinterSinkFailure> failed;
  try {
    if (!line_.empty()) deliver(line_);
    if (job_open_) sink_.end_job();
  } catch (const PrinterSinkFailure& failure) {
    log_failure(failure);
    failed = failure;
  }
  line_.clear();
  column_ = 1;
  job_open_ = false;
  return failed;
}

void Printer::finish_job(const std::source_location& where) {
  if (!line_.empty()) {
    send(line_, where);
    line_.clear();
  }
  if (!job_open_) return;
  until_delivered([this] { sink_.end_job(); }, where);
  column_ = 1;
  job_open_ = false;
}

void Printer::deliver(std::string_view bytes) {
  if (!job_open_) {
    sink_.begin_job(program_);
    job_open_ = true;
  }
  sink_.send(bytes);
}

void Printer::log_failure(const PrinterSinkFailure& failure) {
  if (!failure.message.empty()) log_.add("printer " + failure.message);
}

void Printer::inject_fault(int line_number, int failure_code) {
  faults_[line_number] = failure_code;
}

void Printer::set_width(int columns) {
  width_ = columns < 1 ? 1 : columns;
  log_.add("width " + std::to_string(columns));
}

void Printer::put(std::string& bytes, int& column, char byte) const {
  switch (kColumnMoves[static_cast<unsigned char>(byte)]) {
    case ColumnMove::kNone:
      break;
    case ColumnMove::kOne:
      if (column > width_) {
        bytes += kLineEnd;
        column = 1;
      }
      ++column;
      break;
    case ColumnMove::kBackToStart:
      column = 1;
      break;
  }
  bytes += byte;
}

void Printer::print(std::string_view text, const std::source_location& where) {
  std::string bytes;
  int column = column_;
  for (char byte : text) put(bytes, column, byte);
  transmit(bytes, column, where);
}

void Printer::spaces_to(int column_wanted, const std::source_location& where) {
  // Past the width the column counts on from the start of the line, as the PC's TAB did.
  int target = column_wanted < 1 ? 1 : column_wanted;
  if (target > width_) target = (target - 1) % width_ + 1;
  std::string bytes;
  int column = column_;
  if (column > target) {
    bytes += kLineEnd;
    column = 1;
  }
  while (column < target) put(bytes, column, ' ');
  transmit(bytes, column, where);
}

void Printer::end_line(const std::source_location& where) {
  transmit(std::string(kLineEnd), 1, where);
}

void Printer::flush(const std::source_location& where) {
  if (!line_.empty()) {
    send(line_, where);
    line_.clear();
  }
  settle(where);
}

void Printer::settle(const std::source_location& where) {
  if (job_open_) until_delivered([this] { sink_.settle(); }, where);
}

void Printer::transmit(const std::string& bytes, int column_after,
                       const std::source_location& where) {
  try {
    for (char byte : bytes) {
      line_ += byte;
      if (line_.ends_with(kLineEnd)) complete_line(where);
    }
  } catch (...) {
    // The handler continues elsewhere: the line that failed is not printed.
    line_.clear();
    column_ = 1;
    throw;
  }
  column_ = column_after;
}

void Printer::complete_line(const std::source_location& where) {
  if (const auto fault = faults_.find(lines_sent_ + 1); fault != faults_.end()) {
    const int failure = fault->second;
    faults_.erase(fault);
    fault_words_.clear();
    // When the handler returns, the statement is performed again from this line: the line goes
    // out whole, and the lines the statement completed before it are not sent twice.
    failures_.raise(failure, where);
  }
  send(line_, where);
  line_.clear();
  ++lines_sent_;
}

void Printer::send(const std::string& bytes, const std::source_location& where) {
  until_delivered([&] { deliver(bytes); }, where);
}

void Printer::until_delivered(const std::function<void()>& step,
                              const std::source_location& where) {
  for (;;) {
    int failure = 0;
    try {
      step();
    } catch (const PrinterSinkFailure& sink_failure) {
      log_failure(sink_failure);
      failure = sink_failure.failure_code;
      fault_words_ = sink_failure.shown;
    }
    if (failure == 0) return;
    try {
      failures_.raise(failure, where);  // returns when the handler wants the step again
    } catch (...) {
      // The handler continues elsewhere: what the sink still holds is abandoned with the card.
      sink_.discard_held();
      throw;
    }
  }
}

}  // namespace machine
