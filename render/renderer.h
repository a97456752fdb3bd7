// The card renderer as the rest of the package sees it: LPT1 byte streams drawn as PDF pages and
// PNG pictures, card stock or sheets of postcards. The renderer is a module of its own
// (render.so, with cairo and FreeType), loaded when a picture is first wanted; this header is all
// that the package's core knows of it.
#pragma once

#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/sheets.h"

namespace render {

inline constexpr int kDefaultCardLines = 33;
// The most glyphs one printed line keeps: far more than a card of the widest pitch shows (137
// condensed columns), so that a printer line of any length, overprinted with CR or not, costs
// no more memory than a line of a card.
inline constexpr std::size_t kMostGlyphsPerLine = 1000;

struct RenderRequest {
  int lines_per_card = kDefaultCardLines;
  const machine::Sheet* sheet = nullptr;  // card stock when there is none
  // Sheets only: everything on the page moved right and down by this much (millimetres, either
  // sign), for a printer that puts the page off where it should be.
  double offset_x_mm = 0;
  double offset_y_mm = 0;
  std::string title = "QUILLSENDER cards";
  double png_dots_per_inch = 150;
};

struct RenderResult {
  int cards = 0;
  int pages = 0;
  // Printer lines longer than any card can show, cut at what the widest pitch holds.
  int lines_cut = 0;
};

struct RenderError : std::runtime_error {
  enum class Kind { kNothingPrinted, kCannotWrite };
  RenderError(Kind what, const std::string& message) : std::runtime_error(message), kind(what) {}
  Kind kind;
};

// Takes the PDF a piece at a time; false when the piece could not be written.
using PdfOutput = std::function<bool(std::string_view bytes)>;
// Takes the PNG picture of a page (from 1), whole; false when it could not be written. It is
// called from the renderer's picture threads, several at once, in no fixed order of pages.
using PngOutput = std::function<bool(int page, std::string_view png)>;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Reads the stream card by card and hands every page out as it is finished, so memory does not
  // grow with the number of cards. Either output may be null. Throws RenderError: a stream with
  // no printed line, or an output that failed (the rendering stops there).
  virtual RenderResult render_cards(std::istream& stream, const RenderRequest& request,
                                    const PdfOutput* pdf, const PngOutput* png) const = 0;
};

// The module's one entry: extern "C" const render::Renderer* quillsender_renderer().
inline constexpr const char* kRendererEntry = "quillsender_renderer";
using RendererEntry = const Renderer* (*)();

}  // namespace render
