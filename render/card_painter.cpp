/*
 * Draws a card's glyphs onto a cairo context, with one scaled font for each pitch. The constructor
 * builds the face and both fonts, and the destructor gives them back; paint gathers the glyphs
 * into one run per pitch and shows each run with its font. Index 0 is normal and 1 condensed in
 * both the fonts and the runs, so the two must agree. The CardFont is held by reference and must
 * outlive the painter.
 */
#include "render/card_painter.h"

#include <cairo-ft.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "render/sheet_layout.h"

namespace render {
namespace {

// Cairo tells user data apart by this key's address, so its content does not matter.
const cairo_user_data_key_t kFaceKeeperKey{};

}  // namespace

CardPainter::CardPainter(const CardFont& font)
    : font_(font), face_(cairo_ft_font_face_create_for_ft_face(font.face(), 0)) {
  // The FreeType face lives as long as the cairo face that draws with it.
  cairo_font_face_set_user_data(
      face_, &kFaceKeeperKey, new std::shared_ptr<void>(font.face_keeper()),
      [](void* keeper) { delete static_cast<std::shared_ptr<void>*>(keeper); });
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  for (std::size_t pitch = 0; pitch < pitch_fonts_.size(); ++pitch) {
    cairo_matrix_t size, identity;
    // Only the width is squeezed for condensed print; the height stays the same.
    cairo_matrix_init_scale(&size, CardFont::kGlyphPoints * (pitch == 1 ? kCondensedSqueeze : 1),
                            CardFont::kGlyphPoints);
    cairo_matrix_init_identity(&identity);
    pitch_fonts_[pitch] = cairo_scaled_font_create(face_, &size, &identity, options);
  }
  cairo_font_options_destroy(options);
}

CardPainter::~CardPainter() {
  for (cairo_scaled_font_t* font : pitch_fonts_) cairo_scaled_font_destroy(font);
  cairo_font_face_destroy(face_);
}

void CardPainter::paint(cairo_t* cr, const PrintedCard& card) const {
  // One run a pitch for the whole card: the glyphs carry their own places.
  std::array<std::vector<cairo_glyph_t>, 2> runs;
  for (std::size_t line = 0; line < card.lines.size(); ++line) {
    const double baseline = static_cast<double>(line) * kLinePoints + kBaselinePoints;
    for (const PrintedGlyph& printed : card.lines[line].glyphs) {
      const unsigned glyph = font_.glyph(printed.byte);
      // Leaving out glyph 0 shifts nothing, as each later glyph has its own x.
      if (glyph == 0) continue;
      runs[printed.pitch == Pitch::kCondensed ? 1 : 0].push_back(
          {glyph, printed.x_inches * kPointsPerInch, baseline});
    }
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t pitch = 0; pitch < runs.size(); ++pitch) {
    if (runs[pitch].empty()) continue;
    cairo_set_scaled_font(cr, pitch_fonts_[pitch]);
    cairo_show_glyphs(cr, runs[pitch].data(), static_cast<int>(runs[pitch].size()));
  }
}

}  // namespace render
