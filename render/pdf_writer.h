// PDFs of printed cards, written as the pages come: the card font embedded once, each page's
// text as runs of glyphs at their printed places, so that the PDF's text reads as printed.
// Memory holds one page and a few bytes a page for the cross-reference table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/card_font.h"
#include "render/print_stream.h"
#include "render/renderer.h"
#include "render/sheet_layout.h"

struct z_stream_s;

namespace render {

class PdfWriter {
 public:
  // Writes the PDF's head and the font. Throws RenderError when the output fails.
  PdfWriter(const CardFont& font, const RenderRequest& request, const PdfOutput& output);

  // One page of cards: a card on card stock, or the cards of a sheet.
  void add_page(const std::vector<PrintedCard>& cards);
  // The pages' list, the document's title and the cross-reference table: the PDF is whole once
  // this has returned.
  void finish();

 private:
  void card_text(const PrintedCard& card);
  void crop_marks(const Rect& card);
  // Starts object `number` at the current offset.
  void begin_object(std::uint32_t number);
  void stream_object(std::uint32_t number, const std::string& data, const std::string& extra = {});
  void put(std::string_view bytes);
  std::uint32_t page_object(std::size_t page) const;
  // The page's content, deflated by the one compressor the writer keeps for all its pages.
  const std::string& packed_content();

  const CardFont& font_;
  const RenderRequest& request_;
  const PdfOutput& output_;
  Rect page_;
  int advance_per_mille_;
  double em_points_;
  std::uint64_t offset_ = 0;
  // By object number, 0 until written: four bytes an object, the one thing that grows with the
  // cards (a PDF's cross-reference table needs every object's place).
  std::vector<std::uint32_t> offsets_;
  std::size_t pages_ = 0;
  std::string content_;  // the page being made
  std::string packed_;
  struct PackerEnd {
    void operator()(z_stream_s* packer) const;
  };
  std::unique_ptr<z_stream_s, PackerEnd> packer_;
  std::string glyph_hex_[256];
};

}  // namespace render
