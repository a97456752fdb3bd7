// LPT1 byte streams rendered to PDF and PNG: card stock, one page per card, or sheets of
// postcards for a sheet printer.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "render/print_stream.h"
#include "render/sheets.h"

namespace render {

struct RenderRequest {
  int lines_per_card = kDefaultCardLines;
  const Sheet* sheet = nullptr;  // card stock when there is none
  // Sheets only: everything on the page moved right and down by this much (millimetres, either
  // sign), for a printer that puts the page off where it should be.
  double offset_x_mm = 0;
  double offset_y_mm = 0;
  std::string title = "QUILLSENDER cards";
  std::optional<std::filesystem::path> png_folder;  // one PNG per page
  double png_dots_per_inch = 150;
};

struct RenderResult {
  int cards = 0;
  int pages = 0;
};

struct RenderError : std::runtime_error {
  enum class Kind { kNothingPrinted, kCannotWrite };
  RenderError(Kind what, const std::string& message) : std::runtime_error(message), kind(what) {}
  Kind kind;
};

// Takes the PDF a piece at a time; false when the piece could not be written.
using PdfOutput = std::function<bool(std::string_view bytes)>;

// Reads the stream card by card and writes every page as it is finished, so memory does not
// grow with the number of cards. Throws RenderError: a stream with no printed line, or an
// output that cannot be written.
RenderResult render_cards(std::istream& stream, const RenderRequest& request, const PdfOutput* pdf);
// The same with the PDF written to a file (replaced).
RenderResult render_cards_to_file(std::istream& stream, const RenderRequest& request,
                                  const std::optional<std::filesystem::path>& pdf_file);

// The name of the PNG of a page: "card-0001.png" (card stock) or "sheet-0001.png".
std::string png_name(const RenderRequest& request, int page);

}  // namespace render
