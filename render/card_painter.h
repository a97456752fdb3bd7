// Paints printed cards with cairo: code page 437 glyphs of a monospaced font (DejaVu Sans Mono,
// found through pango), each in its printed cell at 10 or 17.1 characters to the inch.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "render/print_stream.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _PangoFontMap PangoFontMap;

namespace render {

inline constexpr const char* kCardFont = "DejaVu Sans Mono";

class CardPainter {
 public:
  // Looks up the glyph of every byte once; painting then shapes nothing.
  CardPainter();
  ~CardPainter();
  CardPainter(const CardPainter&) = delete;
  CardPainter& operator=(const CardPainter&) = delete;

  // Paints the card's glyphs with its top left corner at the origin of the cairo context, in
  // points (the context may be scaled).
  void paint(cairo_t* cr, const PrintedCard& card) const;

 private:
  struct Glyph {
    cairo_font_face_t* face = nullptr;  // nullptr: nothing to draw
    unsigned long index = 0;
    std::string utf8;  // the character, so that the PDF's text reads as printed
  };

  PangoFontMap* font_map_ = nullptr;
  std::array<Glyph, 256> glyphs_{};
  double em_points_ = 12;  // the font size that gives the normal pitch its advance
};

}  // namespace render
