// Pictures of printed cards as files: a PDF and a folder of PNG pages, drawn by the renderer
// module, each file written whole (beside its place, renamed when complete).
#pragma once

#include <filesystem>
#include <istream>
#include <optional>

#include "render/renderer.h"

namespace app {

struct PictureFiles {
  std::optional<std::filesystem::path> pdf;
  std::optional<std::filesystem::path> png_folder;  // one PNG per page
};

// The name of the PNG of a page: "card-0001.png" (card stock) or "sheet-0001.png".
std::string png_name(const render::RenderRequest& request, int page);

// Draws the stream into the files. Throws render::RenderError: nothing printed, the renderer
// missing, or a file that cannot be written (the message names it, and a file of that name
// that was there before stays as it was).
render::RenderResult render_pictures(std::istream& stream, const render::RenderRequest& request,
                                     const PictureFiles& files);

}  // namespace app
