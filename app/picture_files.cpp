/*
 * Renders cards through the renderer module into a PDF, a folder of PNG pictures, or both. The
 * renderer hands its bytes to two callbacks, which write them through WholeFile and answer false
 * to stop it. The callbacks leave the cause of a failure in local variables, from which the
 * handler at the end builds a message naming the file.
 */
#include "app/picture_files.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "app/modules.h"
#include "machine/whole_file.h"

namespace app {
namespace {

using render::RenderError;

[[noreturn]] void cannot_write(const std::filesystem::path& file, const std::string& why) {
  throw RenderError(RenderError::Kind::kCannotWrite,
                    "cannot write " + file.string() + (why.empty() ? "" : ": " + why));
}

}  // namespace

// The page has at least four digits, so page 7 of a run without a sheet is "card-0007.png" and
// names sort in page order up to 9999; page 12345 simply takes five.
std::string png_name(const render::RenderRequest& request, int page) {
  char name[32];
  std::snprintf(name, sizeof name, "%s-%04d.png", request.sheet == nullptr ? "card" : "sheet",
                page);
  return name;
}

render::RenderResult render_pictures(std::istream& stream, const render::RenderRequest& request,
                                     const PictureFiles& files, const StopAsked& stop_asked) {
  std::string problem;
  const render::Renderer* renderer = app::renderer(problem);
  if (renderer == nullptr) throw RenderError(RenderError::Kind::kCannotWrite, problem);

  if (files.png_folder) {
    std::error_code failed;
    std::filesystem::create_directories(*files.png_folder, failed);
    if (failed)
      throw RenderError(
          RenderError::Kind::kCannotWrite,
          "cannot make the folder " + files.png_folder->string() + ": " + failed.message());
  }
  std::optional<machine::WholeFile> pdf_file;
  if (files.pdf) pdf_file.emplace(*files.pdf);
  bool stopped = false;
  // Once stop_asked has said yes, the answer sticks and it is not asked again. Only the PDF's
  // paths call this, so stopped being true means files.pdf is set, which stopped_before_whole
  // relies on.
  const auto stop_now = [&] { return stopped = stopped || (stop_asked && stop_asked()); };
  const auto stopped_before_whole = [&] {
    return RenderError(RenderError::Kind::kCannotWrite,
                       "the picture " + files.pdf->string() + " was stopped before it was whole");
  };
  const render::PdfOutput pdf = [&](std::string_view bytes) {
    return !stop_now() && pdf_file->write(bytes);
  };
  // The pictures come from the renderer's threads; the first that fails is told.
  std::mutex png_failure;
  std::filesystem::path failed_png;
  std::string png_problem;
  const render::PngOutput png = [&](int page, std::string_view picture) {
    const auto file = *files.png_folder / png_name(request, page);
    // Each picture is committed by itself, so pages finished before a later failure stay in the
    // folder.
    machine::WholeFile whole(file);
    if (whole.write(picture) && whole.commit()) return true;
    const std::lock_guard lock(png_failure);
    if (failed_png.empty()) {
      failed_png = file;
      png_problem = whole.problem();
    }
    return false;
  };
  try {
    const auto result = renderer->render_cards(stream, request, files.pdf ? &pdf : nullptr,
                                               files.png_folder ? &png : nullptr);
    // Asked once more before the commit, so a stop that came after the last bytes still keeps the
    // PDF from being put in place.
    if (pdf_file && stop_now()) throw stopped_before_whole();
    if (pdf_file && !pdf_file->commit()) cannot_write(*files.pdf, pdf_file->problem());
    return result;
  } catch (const RenderError& error) {
    // Other kinds of error pass unchanged. For a failed write the most telling cause wins: a stop
    // first, then the first PNG that failed, then the PDF's own problem, and the renderer's
    // message if none is known. Errors thrown inside the try above come through here too.
    if (error.kind != RenderError::Kind::kCannotWrite) throw;
    if (stopped) throw stopped_before_whole();
    if (!failed_png.empty()) cannot_write(failed_png, png_problem);
    if (pdf_file && !pdf_file->problem().empty()) cannot_write(*files.pdf, pdf_file->problem());
    throw;
  }
}

}  // namespace app
