#include "mailrun/alignment_card.h"

#include <string_view>

#include "machine/event_log.h"
#include "machine/failure.h"
#include "machine/printer.h"
#include "mailrun/card_layout.h"

namespace mailrun {
namespace {

class CollectingSink : public machine::PrinterSink {
 public:
  void send(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

constexpr std::string_view kRule = "---------------------";
constexpr std::string_view kCondensed = "\x0f";
constexpr std::string_view kNormal = "\x12";
constexpr int kWideWidth = 132;
// The middle of the card's side edges.
constexpr int kMiddleLine = (kListCardLines + 1) / 2;

std::string on_line(std::string_view text, int line) {
  return std::string(text) + std::to_string(line);
}

}  // namespace

std::string alignment_card() {
  CollectingSink sink;
  machine::Failures failures;
  machine::EventLog log;
  machine::Printer printer(sink, failures, log);
  // The stamp box reaches column 120, past the normal width of 80.
  printer.set_width(kWideWidth);

  // The header, as on a list card: its lines in condensed pitch, the return address from
  // column 1 and the stamp box between its sides; the top left corner on line 1.
  const std::string box_columns =
      "| COLUMNS " + std::to_string(kBoxLeft) + "-" + std::to_string(kBoxRight);
  const std::string_view header_texts[] = {
      "", "HEADER AT LINES 1 TO 6, COLUMN 1, CONDENSED", "RETURN ADDRESS LINES 1 TO 6", "", "", ""};
  const std::string_view box_texts[] = {"", "|", "| STAMP BOX", box_columns, "|", ""};
  printer.print(std::string(kNormal) + std::string(kCondensed) + "+ LINE 1, COLUMN 1");
  for (int line = 1; line <= kHeaderLines; ++line) {
    const auto at = static_cast<std::size_t>(line - 1);
    printer.print(header_texts[at]);
    printer.spaces_to(kBoxLeft);
    if (line == 1 || line == kHeaderLines) {
      printer.print_line(kRule);
      continue;
    }
    printer.print(box_texts[at]);
    printer.spaces_to(kBoxRight);
    printer.print_line("|");
  }
  printer.print_line(kNormal);

  // Where a list card's message and address start.
  const struct {
    CardPlace place;
    std::string text;
  } marks[] = {
      {kFirstMessageLine, on_line("MESSAGE LINE 1 AT LINE ", kFirstMessageLine.line) + ", COLUMN " +
                              std::to_string(kMessageColumn) + " (" +
                              std::to_string(kMessageLines) + " LINES)"},
      {kLastMessageLine, on_line("MESSAGE LINE 13 AT LINE ", kLastMessageLine.line)},
      {kNameLine,
       on_line("NAME AT LINE ", kNameLine.line) + ", COLUMN " + std::to_string(kAddressColumn)},
      {kStreetLine, on_line("STREET AT LINE ", kStreetLine.line)},
      {kPlaceLine, on_line("CITY STATE ZIP AT LINE ", kPlaceLine.line)},
  };
  int line = kHeaderLines + 2;
  // The marks must stand in rising line order, since line only goes up. The middle edge marks, at
  // (33 + 1) / 2 = 17, are printed only inside a gap, here the one from 9 to 19, so no mark may
  // fall on that line.
  for (const auto& mark : marks) {
    for (; line < mark.place.line; ++line) {
      if (line == kMiddleLine) {
        printer.print("+");
        printer.spaces_to(kNormalPrinterWidth);
        printer.print("+");
      }
      printer.end_line();
    }
    printer.spaces_to(mark.place.column);
    printer.print_line(mark.text);
    ++line;
  }
  for (; line < kListCardLines; ++line) printer.end_line();
  // The bottom edge.
  printer.print(on_line("+ LINE ", kListCardLines));
  printer.spaces_to(kAddressColumn);
  printer.print("+");
  printer.spaces_to(kNormalPrinterWidth);
  printer.print_line("+");
  printer.end_job();
  return sink.bytes();
}

}  // namespace mailrun
