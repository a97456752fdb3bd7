// Printer files: any bytes are read as cards of at most the line count, each line holding at
// most a line's glyphs (memory bounded by one card whatever the input), and every card is a page
// of the PDF, which ends whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "render/card_font.h"
#include "render/pdf_writer.h"
#include "render/print_stream.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const render::CardFont font;
  render::RenderRequest request;
  request.lines_per_card = 1 + data[0] % 200;  // the first byte: the card's line count
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  // The PDF's head (the font) is the same for every input: only its end is kept to check.
  std::string pdf_end;
  bool ending = false;
  const render::PdfOutput output = [&](std::string_view bytes) {
    if (ending) pdf_end += bytes;
    return true;
  };
  render::CardReader reader(stream, request.lines_per_card);
  render::PdfWriter writer(font, request, output);
  render::PrintedCard card;
  int cards = 0;
  while (reader.next(card)) {
    ++cards;
    require(card.number == cards);
    require(!card.lines.empty() && static_cast<int>(card.lines.size()) <= request.lines_per_card);
    for (const auto& line : card.lines) require(line.glyphs.size() <= render::kMostGlyphsPerLine);
    writer.add_page({card});
  }
  ending = true;
  writer.finish();
  require(pdf_end.ends_with("%%EOF\n"));
  const std::string count = "/Count " + std::to_string(cards) + " ";
  require(pdf_end.find(count) != std::string::npos);
  return 0;
}
