// The renderer's work: an LPT1 byte stream read card by card and handed out as PDF pages and
// PNG pictures (render/renderer.h says what each output gets).
#pragma once

#include <istream>

#include "render/renderer.h"

namespace render {

RenderResult render_cards(std::istream& stream, const RenderRequest& request, const PdfOutput* pdf,
                          const PngOutput* png);

}  // namespace render
