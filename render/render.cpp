#include "render/render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "render/card_painter.h"

namespace render {
namespace {

constexpr double kCropMarkGapMm = 1;
constexpr double kCropMarkLengthMm = 4;
constexpr double kHairlinePoints = 0.25;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

cairo_status_t write_pdf_piece(void* closure, const unsigned char* data, unsigned int length) {
  const auto* output = static_cast<const PdfOutput*>(closure);
  return (*output)(std::string_view(reinterpret_cast<const char*>(data), length))
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// The page's size in points.
Rect page_size(const RenderRequest& request) {
  if (request.sheet == nullptr) return card_size(request.lines_per_card);
  return {0, 0, request.sheet->page_width_mm * kPointsPerMm,
          request.sheet->page_height_mm * kPointsPerMm};
}

// A faint dashed line along the bottom edge: where the card stock is perforated.
void paint_perforation(cairo_t* cr, const Rect& card) {
  const double dashes[] = {3, 3};
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
  cairo_set_line_width(cr, 0.5);
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, 0, card.height - 0.25);
  cairo_line_to(cr, card.width, card.height - 0.25);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Two short lines pointing at each corner of the card, outside it, to cut along.
void paint_crop_marks(cairo_t* cr, const Rect& card) {
  const double gap = kCropMarkGapMm * kPointsPerMm;
  const double length = kCropMarkLengthMm * kPointsPerMm;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kHairlinePoints);
  for (const double x : {card.x, card.x + card.width}) {
    for (const double y : {card.y, card.y + card.height}) {
      const double out_x = x == card.x ? -1 : 1;
      const double out_y = y == card.y ? -1 : 1;
      cairo_move_to(cr, x + out_x * gap, y);
      cairo_line_to(cr, x + out_x * (gap + length), y);
      cairo_move_to(cr, x, y + out_y * gap);
      cairo_line_to(cr, x, y + out_y * (gap + length));
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// One page: its cards, painted onto any surface.
void paint_page(cairo_t* cr, const CardPainter& painter, const RenderRequest& request,
                const std::vector<PrintedCard>& cards) {
  if (request.sheet == nullptr) {
    painter.paint(cr, cards.front());
    paint_perforation(cr, card_size(request.lines_per_card));
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, request.offset_x_mm * kPointsPerMm, request.offset_y_mm * kPointsPerMm);
  const Rect card = card_size(request.lines_per_card);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Rect place =
        card_place_on_sheet(*request.sheet, request.lines_per_card, static_cast<int>(i));
    cairo_save(cr);
    cairo_rectangle(cr, place.x, place.y, place.width, place.height);
    cairo_clip(cr);
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, place.width / card.width, place.height / card.height);
    painter.paint(cr, cards[i]);
    cairo_restore(cr);
    paint_crop_marks(cr, place);
  }
  cairo_restore(cr);
}

void write_png(const CardPainter& painter, const RenderRequest& request,
               const std::vector<PrintedCard>& cards, int page) {
  const Rect size = page_size(request);
  const double scale = request.png_dots_per_inch / kPointsPerInch;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                             static_cast<int>(size.width * scale + 0.5),
                                             static_cast<int>(size.height * scale + 0.5)));
  Context cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_scale(cr.get(), scale, scale);
  paint_page(cr.get(), painter, request, cards);
  cr.reset();
  const auto path = *request.png_folder / png_name(request, page);
  if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw RenderError(RenderError::Kind::kCannotWrite, "cannot write " + path.string());
}

}  // namespace

std::string png_name(const RenderRequest& request, int page) {
  char name[32];
  std::snprintf(name, sizeof name, "%s-%04d.png", request.sheet == nullptr ? "card" : "sheet",
                page);
  return name;
}

RenderResult render_cards(std::istream& stream, const RenderRequest& request,
                          const PdfOutput* pdf) {
  const CardPainter painter;
  CardReader reader(stream, request.lines_per_card);
  const Rect size = page_size(request);
  const int cards_per_page = request.sheet == nullptr ? 1 : cards_per_sheet(*request.sheet);

  if (request.png_folder) {
    std::error_code failed;
    std::filesystem::create_directories(*request.png_folder, failed);
    if (failed)
      throw RenderError(
          RenderError::Kind::kCannotWrite,
          "cannot make the folder " + request.png_folder->string() + ": " + failed.message());
  }

  Surface pdf_surface;
  Context pdf_cr;
  RenderResult result;
  std::vector<PrintedCard> page_cards;
  PrintedCard card;

  auto finish_page = [&] {
    if (page_cards.empty()) return;
    ++result.pages;
    if (pdf != nullptr) {
      if (!pdf_surface) {
        pdf_surface.reset(cairo_pdf_surface_create_for_stream(
            write_pdf_piece, const_cast<PdfOutput*>(pdf), size.width, size.height));
        cairo_pdf_surface_set_metadata(pdf_surface.get(), CAIRO_PDF_METADATA_TITLE,
                                       request.title.c_str());
        cairo_pdf_surface_set_metadata(pdf_surface.get(), CAIRO_PDF_METADATA_CREATOR,
                                       "quillsender");
        pdf_cr.reset(cairo_create(pdf_surface.get()));
      }
      paint_page(pdf_cr.get(), painter, request, page_cards);
      cairo_show_page(pdf_cr.get());
      if (cairo_surface_status(pdf_surface.get()) != CAIRO_STATUS_SUCCESS)
        throw RenderError(RenderError::Kind::kCannotWrite, "cannot write the PDF");
    }
    if (request.png_folder) write_png(painter, request, page_cards, result.pages);
    page_cards.clear();
  };

  while (reader.next(card)) {
    ++result.cards;
    page_cards.push_back(std::move(card));
    card = PrintedCard{};
    if (static_cast<int>(page_cards.size()) == cards_per_page) finish_page();
  }
  finish_page();
  if (result.cards == 0)
    throw RenderError(RenderError::Kind::kNothingPrinted, "nothing was printed");
  if (pdf_surface) {
    pdf_cr.reset();
    cairo_surface_finish(pdf_surface.get());
    if (cairo_surface_status(pdf_surface.get()) != CAIRO_STATUS_SUCCESS)
      throw RenderError(RenderError::Kind::kCannotWrite, "cannot write the PDF");
  }
  return result;
}

RenderResult render_cards_to_file(std::istream& stream, const RenderRequest& request,
                                  const std::optional<std::filesystem::path>& pdf_file) {
  if (!pdf_file) return render_cards(stream, request, nullptr);
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(pdf_file->c_str(), "wb"));
  if (!file)
    throw RenderError(RenderError::Kind::kCannotWrite,
                      "cannot write " + pdf_file->string() + ": " + std::strerror(errno));
  const PdfOutput output = [&](std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  };
  const RenderResult result = render_cards(stream, request, &output);
  if (std::fclose(file.release()) != 0)
    throw RenderError(RenderError::Kind::kCannotWrite, "cannot write " + pdf_file->string());
  return result;
}

}  // namespace render
