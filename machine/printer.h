// The printer on LPT1: a column-tracking line printer with a settable width, its sink, and
// fault injection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "machine/event_log.h"
#include "machine/failure.h"

namespace machine {

inline constexpr std::uint8_t kCondensedPitch = 15;
inline constexpr std::uint8_t kNormalPitch = 18;

// Thrown by a sink whose host output fails, with the failure code the printer reports for it.
struct PrinterSinkFailure {
  int failure_code = 0;
};

// Where printed bytes go. A sink that cannot take the bytes throws PrinterSinkFailure.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void send(std::string_view bytes) = 0;
};

class DiscardSink : public PrinterSink {
 public:
  void send(std::string_view) override {}
};

// Appends every byte to a file, each send written through at once. Throws std::system_error
// when the file cannot be opened.
class FileSink : public PrinterSink {
 public:
  explicit FileSink(const std::filesystem::path& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  void send(std::string_view bytes) override;

 private:
  int descriptor_ = -1;
};

class Printer {
 public:
  Printer(PrinterSink& sink, Failures& failures, EventLog& log);
  // Sends what is left of an unfinished line.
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

 private:
  // Adds one byte to a statement's bytes, breaking the line at the width first.
  void put(std::string& bytes, int& column, char byte) const;
  // Adds the statement's bytes to the line being built; sends each completed line.
  void transmit(const std::string& bytes, int column_after, const std::source_location& where);
  // Sends the completed line, failing first when it is the line of an injected fault.
  void complete_line(const std::source_location& where);
  // Sends bytes, handing every failure of the sink to the active handler until it goes out.
  void send(const std::string& bytes, const std::source_location& where);

  PrinterSink& sink_;
  Failures& failures_;
  EventLog& log_;
  int width_ = 80;
  int column_ = 1;
  std::string line_;  // bytes of the line not yet sent
  int lines_sent_ = 0;
  std::map<int, int> faults_;  // line number -> failure code
};

}  // namespace machine
