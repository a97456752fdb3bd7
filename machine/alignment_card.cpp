#include "machine/alignment_card.h"

#include <string_view>

#include "machine/event_log.h"
#include "machine/failure.h"
#include "machine/printer.h"

namespace machine {
namespace {

class CollectingSink : public PrinterSink {
 public:
  void send(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

constexpr int kCardLines = 33;
constexpr std::string_view kRule = "---------------------";
constexpr std::string_view kCondensed = "\x0f";
constexpr std::string_view kNormal = "\x12";

// Where a list card's sections start: the line, the column, and what starts there.
struct SectionMark {
  int line;
  int column;
  std::string_view text;
};

constexpr SectionMark kMessageAndAddress[] = {
    {8, 6, "MESSAGE LINE 1 AT LINE 8, COLUMN 6 (13 LINES)"},
    {20, 6, "MESSAGE LINE 13 AT LINE 20"},
    {24, 40, "NAME AT LINE 24, COLUMN 40"},
    {26, 40, "STREET AT LINE 26"},
    {27, 40, "CITY STATE ZIP AT LINE 27"},
};

}  // namespace

std::string alignment_card() {
  CollectingSink sink;
  Failures failures;
  EventLog log;
  Printer printer(sink, failures, log);
  printer.set_width(132);

  // The header, as on a list card: lines 1 to 6 in condensed pitch, the return address from
  // column 1 and the stamp box between columns 100 and 120; the top left corner on line 1.
  printer.print(std::string(kNormal) + std::string(kCondensed) + "+ LINE 1, COLUMN 1");
  printer.spaces_to(100);
  printer.print_line(kRule);
  printer.print("HEADER AT LINES 1 TO 6, COLUMN 1, CONDENSED");
  printer.spaces_to(100);
  printer.print("|");
  printer.spaces_to(120);
  printer.print_line("|");
  printer.print("RETURN ADDRESS LINES 1 TO 6");
  printer.spaces_to(100);
  printer.print("| STAMP BOX");
  printer.spaces_to(120);
  printer.print_line("|");
  printer.spaces_to(100);
  printer.print("| COLUMNS 100-120");
  printer.spaces_to(120);
  printer.print_line("|");
  printer.spaces_to(100);
  printer.print("|");
  printer.spaces_to(120);
  printer.print_line("|");
  printer.spaces_to(100);
  printer.print_line(kRule);
  printer.print_line(kNormal);
  int line = 8;
  for (const SectionMark& mark : kMessageAndAddress) {
    for (; line < mark.line; ++line) {
      if (line == 17) {
        // The middle of the side edges.
        printer.print("+");
        printer.spaces_to(80);
        printer.print("+");
      }
      printer.end_line();
    }
    printer.spaces_to(mark.column);
    printer.print_line(mark.text);
    ++line;
  }
  for (; line < kCardLines; ++line) printer.end_line();
  // The bottom edge.
  printer.print("+ LINE 33");
  printer.spaces_to(40);
  printer.print("+");
  printer.spaces_to(80);
  printer.print_line("+");
  printer.end_job();
  return sink.bytes();
}

}  // namespace machine
