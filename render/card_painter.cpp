#include "render/card_painter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <vector>

#include "machine/cp437.h"
#include "render/sheets.h"

namespace render {
namespace {

constexpr double kLoadSizePoints = 12;
constexpr double kLinePoints = kPointsPerInch / kLinesPerInch;
// The baseline in a line's band, from its top: room above for capitals, below for descenders.
constexpr double kBaselinePoints = 0.77 * kLinePoints;
constexpr double kCondensedSqueeze = kNormalPitchCpi / kCondensedPitchCpi;

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

}  // namespace

CardPainter::CardPainter() : font_map_(pango_cairo_font_map_new()) {
  PangoContext* context = pango_font_map_create_context(font_map_);
  pango_cairo_context_set_resolution(context, kPointsPerInch);
  PangoFontDescription* description = pango_font_description_from_string(kCardFont);
  pango_font_description_set_size(description, static_cast<int>(kLoadSizePoints * PANGO_SCALE));
  std::unique_ptr<PangoLayout, LayoutDeleter> layout(pango_layout_new(context));
  pango_layout_set_font_description(layout.get(), description);

  double advance_points = 0;
  for (int byte = 32; byte < 256; ++byte) {
    if (byte == 127) continue;
    std::string utf8;
    machine::append_utf8(utf8, machine::cp437_glyph(static_cast<std::uint8_t>(byte)));
    pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
    if (line == nullptr || line->runs == nullptr) continue;
    const auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
    if (run->glyphs->num_glyphs < 1) continue;
    const PangoGlyphInfo& info = run->glyphs->glyphs[0];
    if (byte == '0') advance_points = info.geometry.width / static_cast<double>(PANGO_SCALE);
    if (byte == ' ' || (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 ||
        info.glyph == PANGO_GLYPH_EMPTY)
      continue;
    cairo_scaled_font_t* scaled =
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
    if (scaled == nullptr) continue;
    glyphs_[static_cast<std::size_t>(byte)] = {
        cairo_font_face_reference(cairo_scaled_font_get_font_face(scaled)), info.glyph, utf8};
  }
  if (advance_points > 0)
    em_points_ = kLoadSizePoints * (kPointsPerInch / kNormalPitchCpi) / advance_points;
  pango_font_description_free(description);
  layout.reset();
  g_object_unref(context);
}

CardPainter::~CardPainter() {
  for (auto& glyph : glyphs_)
    if (glyph.face != nullptr) cairo_font_face_destroy(glyph.face);
  g_object_unref(font_map_);
}

void CardPainter::paint(cairo_t* cr, const PrintedCard& card) const {
  std::vector<cairo_glyph_t> run;
  std::vector<cairo_text_cluster_t> clusters;
  std::string text;
  cairo_font_face_t* run_face = nullptr;
  Pitch run_pitch = Pitch::kNormal;

  auto show = [&] {
    if (run.empty()) return;
    cairo_set_font_face(cr, run_face);
    cairo_matrix_t size;
    cairo_matrix_init_scale(
        &size, em_points_ * (run_pitch == Pitch::kCondensed ? kCondensedSqueeze : 1), em_points_);
    cairo_set_font_matrix(cr, &size);
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), run.data(),
                           static_cast<int>(run.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
    run.clear();
    clusters.clear();
    text.clear();
  };

  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t line = 0; line < card.lines.size(); ++line) {
    const double baseline = static_cast<double>(line) * kLinePoints + kBaselinePoints;
    for (const PrintedGlyph& printed : card.lines[line].glyphs) {
      const Glyph& glyph = glyphs_[printed.byte];
      if (glyph.face == nullptr) continue;
      if (glyph.face != run_face || printed.pitch != run_pitch) {
        show();
        run_face = glyph.face;
        run_pitch = printed.pitch;
      }
      run.push_back({glyph.index, printed.x_inches * kPointsPerInch, baseline});
      clusters.push_back({static_cast<int>(glyph.utf8.size()), 1});
      text += glyph.utf8;
    }
    show();
  }
}

}  // namespace render
