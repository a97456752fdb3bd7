// The renderer's entry as a module: the package loads render.so when a picture is first wanted.
#include "render/render_cards.h"
#include "render/renderer.h"

namespace {

class ModuleRenderer : public render::Renderer {
 public:
  render::RenderResult render_cards(std::istream& stream, const render::RenderRequest& request,
                                    const render::PdfOutput* pdf,
                                    const render::PngOutput* png) const override {
    return render::render_cards(stream, request, pdf, png);
  }
};

}  // namespace

extern "C" const render::Renderer* quillsender_renderer() {
  static const ModuleRenderer renderer;
  return &renderer;
}
