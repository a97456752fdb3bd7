/*
 * Finds the card font's file, opens it with FreeType and looks up a glyph index for each printable
 * byte once, in the constructor. The measures are then read from the open face, while the file's
 * bytes and their compressed form are made on first request and kept. The FreeType handles sit in
 * a shared object, so a holder of face_keeper can outlive the CardFont.
 */
#include "render/card_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "machine/cp437.h"
#include "render/renderer.h"

namespace render {
namespace {

// Where Debian's fonts-dejavu-core puts the card font; fontconfig is asked only when it is not
// there.
constexpr const char* kCardFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kCardFontName = "DejaVu Sans Mono";

std::string font_file() {
  std::error_code ignored;
  if (std::filesystem::exists(kCardFontFile, ignored)) return kCardFontFile;
  std::string found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kCardFontName));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig answers with the nearest font it has, so the file may belong to another family;
  // found stays empty only when no file is given.
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

// Scales font units to thousandths of the em, dropping the fraction: at 2048 units per em, 1024
// gives 500 and -483 gives -235.
int per_mille(FT_Face face, long units) {
  return static_cast<int>(units * 1000 / face->units_per_EM);
}

}  // namespace

struct CardFont::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeType() {
    // The face goes before the library that made it. The null checks cover a constructor that
    // throws halfway, when one or both were not opened.
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

CardFont::CardFont() : font_(std::make_shared<FreeType>()), path_(font_file()) {
  if (FT_Init_FreeType(&font_->library) != 0 || path_.empty() ||
      FT_New_Face(font_->library, path_.c_str(), 0, &font_->face) != 0)
    throw RenderError(RenderError::Kind::kCannotWrite,
                      "cannot open the card font " + (path_.empty() ? kCardFontName : path_));
  FT_Face face = font_->face;
  if (const char* name = FT_Get_Postscript_Name(face)) postscript_name_ = name;
  if (postscript_name_.empty()) postscript_name_ = "DejaVuSansMono";
  // Bytes 0 to 32 and 127 are skipped and keep glyph 0, which means that nothing is drawn.
  for (int byte = 33; byte < 256; ++byte)
    if (byte != 127)
      glyphs_[byte] = FT_Get_Char_Index(face, character(static_cast<std::uint8_t>(byte)));
}

CardFont::~CardFont() = default;

char32_t CardFont::character(std::uint8_t byte) const {
  return machine::cp437_glyph(byte);
}

FT_Face CardFont::face() const {
  return font_->face;
}

std::array<int, 4> CardFont::box_per_mille() const {
  const FT_Face face = font_->face;
  return {per_mille(face, face->bbox.xMin), per_mille(face, face->bbox.yMin),
          per_mille(face, face->bbox.xMax), per_mille(face, face->bbox.yMax)};
}

int CardFont::ascent_per_mille() const {
  return per_mille(font_->face, font_->face->ascender);
}

int CardFont::descent_per_mille() const {
  return per_mille(font_->face, font_->face->descender);
}

const std::string& CardFont::file_bytes() const {
  // Empty means not read yet, so a read that yields nothing is tried again on the next call.
  if (file_bytes_.empty()) {
    std::ifstream in(path_, std::ios::binary);
    file_bytes_.assign(std::istreambuf_iterator<char>(in), {});
  }
  return file_bytes_;
}

const std::string& CardFont::packed_file_bytes() const {
  if (packed_file_bytes_.empty()) {
    const std::string& file = file_bytes();
    uLongf size = compressBound(static_cast<uLong>(file.size()));
    packed_file_bytes_.assign(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed_file_bytes_.data()), &size,
              reinterpret_cast<const Bytef*>(file.data()), static_cast<uLong>(file.size()),
              Z_BEST_SPEED);
    // compressBound gave the largest possible size; compress2 has set size to the bytes really
    // used, and the rest is cut off.
    packed_file_bytes_.resize(size);
  }
  return packed_file_bytes_;
}

}  // namespace render
