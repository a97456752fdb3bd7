// Pictures of printed cards as files: a PDF and a folder of PNG pages, drawn by the renderer
// module, each file written whole (beside its place, renamed when complete).
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>

#include "render/renderer.h"

namespace app {

struct PictureFiles {
  std::optional<std::filesystem::path> pdf;
  std::optional<std::filesystem::path> png_folder;  // one PNG per page
};

// Asked between the PDF's pieces, on the caller's thread: true stops the drawing, and no file is
// made (the session it is drawn for is ending).
using StopAsked = std::function<bool()>;

// The name of the PNG of a page: "card-0001.png" (card stock) or "sheet-0001.png".
std::string png_name(const render::RenderRequest& request, int page);

// Draws the stream into the files. Throws render::RenderError: nothing printed, the renderer
// missing, a file that cannot be written, or a drawing stopped when asked (the message names
// the file, and a file of that name that was there before stays as it was).
render::RenderResult render_pictures(std::istream& stream, const render::RenderRequest& request,
                                     const PictureFiles& files, const StopAsked& stop_asked = {});

}  // namespace app
