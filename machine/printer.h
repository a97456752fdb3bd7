// The printer on LPT1: a column-tracking line printer with a settable width, its sink, and
// fault injection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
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

// Where printed bytes go.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void send(std::string_view bytes) = 0;
};

class DiscardSink : public PrinterSink {
 public:
  void send(std::string_view) override {}
};

// Appends every byte to a file.
class FileSink : public PrinterSink {
 public:
  explicit FileSink(const std::filesystem::path& path);
  void send(std::string_view bytes) override;

 private:
  std::ofstream out_;
};

class Printer {
 public:
  Printer(PrinterSink& sink, Failures& failures, EventLog& log);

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

 private:
  // Adds the statement's bytes to the line being built; sends each completed line.
  void transmit(const std::string& bytes, int column_after, const std::source_location& where);

  PrinterSink& sink_;
  Failures& failures_;
  EventLog& log_;
  int width_ = 80;
  int column_ = 1;
  std::string line_;       // bytes of the line not yet sent
  int lines_sent_ = 0;
  std::map<int, int> faults_;  // line number -> failure code
};

}  // namespace machine
