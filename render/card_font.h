// The card font, DejaVu Sans Mono, opened once by its path through FreeType: the glyph of every
// code page 437 byte and the size that gives a digit the advance of one normal column.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

typedef struct FT_FaceRec_* FT_Face;

namespace render {

class CardFont {
 public:
  // Throws RenderError when no card font can be opened.
  CardFont();
  ~CardFont();
  CardFont(const CardFont&) = delete;
  CardFont& operator=(const CardFont&) = delete;

  // The font's glyph for the byte; 0 when it draws nothing (a blank, a control byte, or no glyph
  // in the font).
  unsigned glyph(std::uint8_t byte) const { return glyphs_[byte]; }
  char32_t character(std::uint8_t byte) const;
  // The font size, in points, at which the glyphs are drawn in a normal column (a tenth of an
  // inch): a little more than the size at which the font's own advance is one column, so that
  // the letters fill their cells as a dot-matrix printer's do.
  static constexpr double kGlyphPoints = 12 * 7.2 / 7;
  // The font box and heights, in thousandths of the font size, as a PDF describes a font.
  std::array<int, 4> box_per_mille() const;
  int ascent_per_mille() const;
  int descent_per_mille() const;
  // The font file's own bytes, read on the first call, and the same deflated (zlib), as a PDF
  // embeds them.
  const std::string& file_bytes() const;
  const std::string& packed_file_bytes() const;
  const std::string& postscript_name() const { return postscript_name_; }

  // The FreeType face, shared with whoever holds the pointer (a cairo font face).
  FT_Face face() const;
  std::shared_ptr<void> face_keeper() const { return font_; }

 private:
  struct FreeType;
  std::shared_ptr<FreeType> font_;
  std::string path_;
  std::string postscript_name_;
  std::array<unsigned, 256> glyphs_{};
  mutable std::string file_bytes_;
  mutable std::string packed_file_bytes_;
};

}  // namespace render
