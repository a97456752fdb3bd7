// Paints printed cards with cairo for the PNG pictures: the card font's glyphs, each in its
// printed cell at 10 or 17.1 characters to the inch.
#pragma once

#include <array>

#include "render/card_font.h"
#include "render/print_stream.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace render {

class CardPainter {
 public:
  // Makes the font's glyphs ready in each pitch once; painting then looks nothing up.
  explicit CardPainter(const CardFont& font);
  ~CardPainter();
  CardPainter(const CardPainter&) = delete;
  CardPainter& operator=(const CardPainter&) = delete;

  // Paints the card's glyphs with its top left corner at the origin of the cairo context, in
  // points (the context may be scaled). Safe from several threads at once, each on its own
  // context.
  void paint(cairo_t* cr, const PrintedCard& card) const;

 private:
  const CardFont& font_;
  cairo_font_face_t* face_ = nullptr;
  std::array<cairo_scaled_font_t*, 2> pitch_fonts_{};  // normal, condensed
};

}  // namespace render
