// LPT1 byte streams rendered to PDF and PNG: card stock, one page per card, or sheets of
// postcards for a sheet printer. The PDF is written as the cards are read; the PNG pictures are
// painted with cairo, compressed and handed out on worker threads, a bounded number of pages
// ahead.
#include "render/render_cards.h"

#include <cairo.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "render/card_painter.h"
#include "render/pdf_writer.h"
#include "render/png_encoder.h"
#include "render/sheet_layout.h"

namespace render {
namespace {

// Pictures are made on at most this many threads, and at most twice as many pages are in hand.
constexpr unsigned kMostPictureThreads = 16;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

using Page = std::vector<PrintedCard>;

// A faint dashed line along the bottom edge: where the card stock is perforated.
void paint_perforation(cairo_t* cr, const Rect& card) {
  const double dashes[] = {3, 3};
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 1 - kPerforationGray);
  cairo_set_line_width(cr, 0.5);
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, 0, card.height - 0.25);
  cairo_line_to(cr, card.width, card.height - 0.25);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The crop marks at the card's corners, to cut along.
void paint_crop_marks(cairo_t* cr, const Rect& card) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kHairlinePoints);
  for (const Segment& mark : crop_marks(card)) {
    cairo_move_to(cr, mark.x1, mark.y1);
    cairo_line_to(cr, mark.x2, mark.y2);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// One page: its cards, painted onto any surface.
void paint_page(cairo_t* cr, const CardPainter& painter, const RenderRequest& request,
                const Page& cards) {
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

// The page as a gray PNG: painted as ink coverage (an alpha-only surface), then turned into
// gray dots, white where no ink is.
std::string page_picture(const CardPainter& painter, const RenderRequest& request,
                         const Page& cards) {
  const Rect size = page_size(request);
  const double scale = request.png_dots_per_inch / kPointsPerInch;
  const int width = static_cast<int>(size.width * scale + 0.5);
  const int height = static_cast<int>(size.height * scale + 0.5);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  Context cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), scale, scale);
  paint_page(cr.get(), painter, request, cards);
  cr.reset();
  cairo_surface_flush(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
  unsigned char* dots = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    unsigned char* row = dots + static_cast<std::ptrdiff_t>(stride) * y;
    for (int x = 0; x < width; ++x) row[x] = static_cast<unsigned char>(255 - row[x]);
  }
  return encode_gray_png(dots, width, height, stride);
}

// Pages' pictures made and handed to the output on worker threads, at most twice the threads'
// number of pages in hand at once.
class PicturePipeline {
 public:
  PicturePipeline(const CardPainter& painter, const RenderRequest& request, const PngOutput& output)
      : painter_(painter),
        request_(request),
        output_(output),
        threads_(std::clamp(std::thread::hardware_concurrency(), 1u, kMostPictureThreads)) {
    for (unsigned i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
  }
  ~PicturePipeline() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wanted_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  PicturePipeline(const PicturePipeline&) = delete;
  PicturePipeline& operator=(const PicturePipeline&) = delete;

  // Hands the page on; waits while too many pages are in hand.
  void add(int number, Page page) {
    std::unique_lock lock(mutex_);
    wait_until(lock, 2 * threads_ - 1);
    waiting_.emplace_back(number, std::move(page));
    ++in_hand_;
    wanted_.notify_one();
  }

  // Waits until every page's picture is out.
  void finish() {
    std::unique_lock lock(mutex_);
    wait_until(lock, 0);
  }

 private:
  // Waits until no more than `most` pages are in hand; the first failure of a picture stops
  // the rendering.
  void wait_until(std::unique_lock<std::mutex>& lock, unsigned most) {
    finished_.wait(lock, [&] { return failure_ || in_hand_ <= most; });
    if (failure_) std::rethrow_exception(failure_);
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wanted_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      auto [number, page] = std::move(waiting_.front());
      waiting_.pop_front();
      lock.unlock();
      std::exception_ptr failed;
      try {
        if (!output_(number, page_picture(painter_, request_, page)))
          throw RenderError(RenderError::Kind::kCannotWrite,
                            "cannot write the picture of page " + std::to_string(number));
      } catch (...) {
        failed = std::current_exception();
      }
      lock.lock();
      if (failed && !failure_) failure_ = failed;
      --in_hand_;
      finished_.notify_all();
    }
  }

  const CardPainter& painter_;
  const RenderRequest& request_;
  const PngOutput& output_;
  const unsigned threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wanted_, finished_;
  std::deque<std::pair<int, Page>> waiting_;
  std::exception_ptr failure_;
  unsigned in_hand_ = 0;
  bool stopping_ = false;
};

}  // namespace

RenderResult render_cards(std::istream& stream, const RenderRequest& request, const PdfOutput* pdf,
                          const PngOutput* png) {
  const CardFont font;
  const CardPainter painter(font);
  CardReader reader(stream, request.lines_per_card);
  const int cards_per_page =
      request.sheet == nullptr ? 1 : machine::cards_per_sheet(*request.sheet);

  std::optional<PdfWriter> pdf_pages;
  std::optional<PicturePipeline> pictures;
  if (png != nullptr) pictures.emplace(painter, request, *png);
  RenderResult result;
  Page page;
  PrintedCard card;

  auto finish_page = [&] {
    if (page.empty()) return;
    ++result.pages;
    if (pdf != nullptr) {
      if (!pdf_pages) pdf_pages.emplace(font, request, *pdf);
      pdf_pages->add_page(page);
    }
    if (pictures) pictures->add(result.pages, std::move(page));
    page.clear();
  };

  while (reader.next(card)) {
    ++result.cards;
    page.push_back(std::move(card));
    card = PrintedCard{};
    if (static_cast<int>(page.size()) == cards_per_page) finish_page();
  }
  finish_page();
  result.lines_cut = reader.lines_cut();
  if (result.cards == 0)
    throw RenderError(RenderError::Kind::kNothingPrinted, "nothing was printed");
  if (pictures) pictures->finish();
  if (pdf_pages) pdf_pages->finish();
  return result;
}

}  // namespace render
