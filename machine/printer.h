// The printer on LPT1: a column-tracking line printer with a settable width, print jobs, its
// sink, and fault injection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "machine/event_log.h"
#include "machine/failure.h"

namespace machine {

inline constexpr std::uint8_t kCondensedPitch = 15;
inline constexpr std::uint8_t kNormalPitch = 18;

// How long the printer may take over one write before it counts as not answering.
inline constexpr double kPrinterTimeoutSeconds = 30;

// Thrown by a sink whose host output fails, with the failure code the printer reports for it
// (24, 25 or 27) and, where the host gives one, its own words for the failure: as the host says
// them (for the log), and as the printer's fault box shows them, in the package's upper case
// ("QUEUE CARDS IS STOPPED: OUT OF CARD STOCK").
struct PrinterSinkFailure {
  explicit PrinterSinkFailure(int code, std::string words = {}, std::string shown_words = {})
      : failure_code(code), message(std::move(words)), shown(std::move(shown_words)) {}
  int failure_code;
  std::string message;
  std::string shown;
};

// The text in upper case, as the package's own texts are.
inline std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The printer's reading of a host error: a full device (a printer out of paper, a full disk
// under the printer file) is paper run out; every other host error is a printer fault.
int printer_failure_for_errno(int error_number);

// Where printed bytes go, one print job at a time. A job begins with its first byte: begin_job
// comes right before the first send of the job, with the name of the program that prints, and
// end_job when the job ends. A sink that cannot take the bytes throws PrinterSinkFailure.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void begin_job(std::string_view program) { (void)program; }
  virtual void send(std::string_view bytes) = 0;
  // Whatever the sink has held back of the bytes sent reaches the printer now.
  virtual void settle() {}
  // Whatever the sink has held back is dropped: the program abandoned what it was printing.
  virtual void discard_held() {}
  virtual void end_job() {}
};

class DiscardSink : public PrinterSink {
 public:
  void send(std::string_view) override {}
};

// Appends every byte to a file. The bytes are written in blocks: when a block is full, when the
// sink settles (the machine settles the printer before every read of the keyboard, so a card is
// in the file by the time the program looks for a key) and at the end of each print job. Throws
// std::system_error when the file cannot be opened.
class FileSink : public PrinterSink {
 public:
  explicit FileSink(const std::filesystem::path& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  void send(std::string_view bytes) override;
  void settle() override { write_held(); }
  void discard_held() override { held_.clear(); }
  void end_job() override { write_held(); }

 private:
  // Writes the bytes held; those written before a failure are not held any more.
  void write_held();

  std::string name_;  // the file's name, as the fault box shows it
  int descriptor_ = -1;
  std::string held_;
};

// A print job begins with the first byte sent after the last one ended, and ends when the
// program that printed it hands back or the machine stops (end_job). Every failure of the sink
// on the way is logged as "printer TEXT" when the host has words for it.
class Printer {
 public:
  Printer(PrinterSink& sink, Failures& failures, EventLog& log);
  // Ends the job in progress.
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The Nth printed line of the run (from 1) fails with the code, once.
  void inject_fault(int line_number, int failure_code);

  // 80 or 132. Logs "width N".
  void set_width(int columns);
  int width() const { return width_; }

  // Text and control bytes (15, 18 take no column). A character that would print in the column
  // after the width first ends the line.
  void print(std::string_view text,
             const std::source_location& where = std::source_location::current());
  // Spaces until the next character prints in the column; when the line already stands past
  // it, the line is ended and the next filled up to the column.
  void spaces_to(int column, const std::source_location& where = std::source_location::current());
  // CR LF.
  void end_line(const std::source_location& where = std::source_location::current());
  void print_line(std::string_view text = {},
                  const std::source_location& where = std::source_location::current()) {
    print(text, where);
    end_line(where);
  }

  // The column the next character prints in.
  int column() const { return column_; }

  // Sends the bytes of a line not yet ended (such as a last control byte without a line end), so
  // that they reach the sink before the machine stops. They stay part of that line.
  void flush(const std::source_location& where = std::source_location::current());
  // Whatever the sink holds back goes out; a failure of the sink is the printer's, as in printing.
  void settle(const std::source_location& where = std::source_location::current());

  // The program whose print jobs follow (upper case): the sink names its jobs after it.
  void set_program(std::string_view name) { program_ = name; }
  // Ends the print job in progress, if there is one: the unfinished line goes out, then the
  // sink closes the job, and the next byte begins a new one. No program is there to take a
  // failure any more: it is logged and handed back, and the job's unsent bytes are lost.
  std::optional<PrinterSinkFailure> end_job();
  bool job_open() const { return job_open_; }
  // The print job in progress ends now, as at a hand-back, but with a program there to take a
  // failure: it goes to the active handler as any failure of printing.
  void finish_job(const std::source_location& where = std::source_location::current());

  // The printer's own words for the failure last handed to the program's handler, for its
  // fault box; empty when it has none (an injected fault, a printer without words).
  const std::string& fault_words() const { return fault_words_; }

 private:
  // Adds one byte to a statement's bytes, breaking the line at the width first.
  void put(std::string& bytes, int& column, char byte) const;
  // Adds the statement's bytes to the line being built; sends each completed line.
  void transmit(const std::string& bytes, int column_after, const std::source_location& where);
  // Sends the completed line, failing first when it is the line of an injected fault.
  void complete_line(const std::source_location& where);
  // Sends bytes, handing every failure of the sink to the active handler until it goes out.
  void send(const std::string& bytes, const std::source_location& where);
  // Performs the step until the sink takes it, each failure raised to the handler.
  void until_delivered(const std::function<void()>& step, const std::source_location& where);

  // One send to the sink, the job begun first when none is open.
  void deliver(std::string_view bytes);
  void log_failure(const PrinterSinkFailure& failure);

  PrinterSink& sink_;
  Failures& failures_;
  EventLog& log_;
  std::string program_;
  bool job_open_ = false;
  int width_ = 80;
  int column_ = 1;
  std::string line_;  // bytes of the line not yet sent
  int lines_sent_ = 0;
  std::map<int, int> faults_;  // line number -> failure code
  std::string fault_words_;
};

}  // namespace machine
