/*
 * Writes a PDF from front to back through the output callback. The constructor sends the head and
 * the font objects, add_page builds a page in content_ and sends its dictionary and deflated
 * content, and finish sends the pages' list and the cross-reference table. All bytes go through
 * put, which keeps offset_, and begin_object notes that offset in offsets_ for the table. The
 * font, request and output are held by reference and must outlive the writer.
 */
#include "render/pdf_writer.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace render {
namespace {

// The objects before the pages: the catalog, the pages' list, the font and its parts, the
// document's information. Page n (from 0) is object kFirstPage + 2n, its content the next.
enum Object : std::uint32_t {
  // Numbers start at 1 because entry 0 of the cross-reference table is reserved. kFirstPage comes
  // out as 9, so the first page is object 9 with content 10, the second 11 with 12.
  kCatalog = 1,
  kPages,
  kFont,
  kCidFont,
  kFontDescriptor,
  kFontFile,
  kToUnicode,
  kInfo,
  kFirstPage
};

// A number as the PDF writes it: at most three decimals, no trailing zeros.
void put_number(std::string& out, double value) {
  // 7.200 is trimmed to 7.2 and 12.000 to 12, while -0.0001 is rounded to -0.000, trimmed to -0
  // and written as 0. A value too long for the buffer also becomes 0. The closing space parts the
  // number from the next operand.
  char text[32];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  std::string_view written(text, static_cast<std::size_t>(end - text));
  if (ec != std::errc()) written = "0";
  if (written.find('.') != std::string_view::npos) {
    while (written.back() == '0') written.remove_suffix(1);
    if (written.back() == '.') written.remove_suffix(1);
  }
  if (written == "-0") written = "0";
  out += written;
  out += ' ';
}

// A text string of the PDF: parentheses and backslashes escaped, other bytes as octal.
std::string pdf_string(std::string_view text) {
  std::string out = "(";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 32 || byte > 126) {
      // Always three digits, so that a digit following in the text is not read as part of the
      // escape.
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    } else {
      out += c;
    }
  }
  return out + ")";
}

std::string hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xffff);
  return text;
}

// The glyphs' characters, so that a reader of the PDF gets the text back.
std::string to_unicode_map(const CardFont& font) {
  std::vector<std::pair<unsigned, char32_t>> entries;
  std::vector<bool> seen(65536);
  for (int byte = 0; byte < 256; ++byte) {
    const unsigned glyph = font.glyph(static_cast<std::uint8_t>(byte));
    // Several bytes may share a glyph; the first byte's character stands for it, so that no code
    // is mapped twice.
    if (glyph == 0 || glyph > 0xffff || seen[glyph]) continue;
    seen[glyph] = true;
    entries.emplace_back(glyph, font.character(static_cast<std::uint8_t>(byte)));
  }
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A bfchar block may hold at most 100 entries, so 230 glyphs go out in blocks of 100, 100 and
  // 30.
  for (std::size_t at = 0; at < entries.size(); at += 100) {
    const std::size_t count = std::min<std::size_t>(100, entries.size() - at);
    map += std::to_string(count) + " beginbfchar\n";
    for (std::size_t i = at; i < at + count; ++i)
      map += "<" + hex4(entries[i].first) + "> <" + hex4(static_cast<unsigned>(entries[i].second)) +
             ">\n";
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

// em_points_ makes up for the rounding in advance_per_mille_ and must stay declared after it. Were
// kGlyphPoints 11, a column of 7.2 points would be 654.5 thousandths, rounded to 655, and the size
// 7200 / 655 = 10.992 points.
PdfWriter::PdfWriter(const CardFont& font, const RenderRequest& request, const PdfOutput& output)
    : font_(font),
      request_(request),
      output_(output),
      page_(page_size(request)),
      // A glyph's width, one normal column, in the whole thousandths of the font size that
      // readers take; the size is then the one at which that width is exactly a column.
      advance_per_mille_(static_cast<int>(
          std::lround(kPointsPerInch / kNormalPitchCpi * 1000 / CardFont::kGlyphPoints))),
      em_points_(kPointsPerInch / kNormalPitchCpi * 1000 / advance_per_mille_) {
  for (int byte = 0; byte < 256; ++byte)
    glyph_hex_[byte] = hex4(font.glyph(static_cast<std::uint8_t>(byte)));
  // The stream moves to packer_ only once deflateInit has succeeded, because PackerEnd calls
  // deflateEnd on it.
  auto packer = std::make_unique<z_stream_s>();
  if (deflateInit(packer.get(), Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
  packer_.reset(packer.release());
  offsets_.assign(kFirstPage, 0);
  put("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");

  const std::string name = "/" + font.postscript_name();
  begin_object(kFont);
  put("<< /Type /Font /Subtype /Type0 /BaseFont " + name +
      " /Encoding /Identity-H /DescendantFonts [" + std::to_string(kCidFont) + " 0 R] /ToUnicode " +
      std::to_string(kToUnicode) + " 0 R >>\nendobj\n");
  // With Identity-H and an identity /CIDToGIDMap, the codes in the text are the glyph numbers
  // themselves. /DW gives them all one width, so no table of widths is needed.
  begin_object(kCidFont);
  put("<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
      "/FontDescriptor " +
      std::to_string(kFontDescriptor) + " 0 R /DW " + std::to_string(advance_per_mille_) +
      " /CIDToGIDMap /Identity >>\nendobj\n");
  const auto box = font.box_per_mille();
  begin_object(kFontDescriptor);
  put("<< /Type /FontDescriptor /FontName " + name + " /Flags 33 /FontBBox [" +
      std::to_string(box[0]) + " " + std::to_string(box[1]) + " " + std::to_string(box[2]) + " " +
      std::to_string(box[3]) + "] /ItalicAngle 0 /Ascent " +
      std::to_string(font.ascent_per_mille()) + " /Descent " +
      std::to_string(font.descent_per_mille()) + " /CapHeight " +
      std::to_string(font.ascent_per_mille()) + " /StemV 80 /FontFile2 " +
      std::to_string(kFontFile) + " 0 R >>\nendobj\n");
  const std::string& file = font.file_bytes();
  stream_object(kFontFile, font.packed_file_bytes(),
                "/Length1 " + std::to_string(file.size()) + " /Filter /FlateDecode ");
  stream_object(kToUnicode, to_unicode_map(font));
}

void PdfWriter::PackerEnd::operator()(z_stream_s* packer) const {
  deflateEnd(packer);
  delete packer;
}

const std::string& PdfWriter::packed_content() {
  z_stream_s& packer = *packer_;
  // The reset keeps the compressor's memory for the next page. deflateBound gives room for the
  // whole result, so that one call with Z_FINISH ends it. The resize comes before next_out is set,
  // as it may move the bytes.
  deflateReset(&packer);
  packed_.resize(deflateBound(&packer, static_cast<uLong>(content_.size())));
  packer.next_in = reinterpret_cast<Bytef*>(content_.data());
  packer.avail_in = static_cast<uInt>(content_.size());
  packer.next_out = reinterpret_cast<Bytef*>(packed_.data());
  packer.avail_out = static_cast<uInt>(packed_.size());
  deflate(&packer, Z_FINISH);
  packed_.resize(packed_.size() - packer.avail_out);
  return packed_;
}

std::uint32_t PdfWriter::page_object(std::size_t page) const {
  return static_cast<std::uint32_t>(kFirstPage + 2 * page);
}

void PdfWriter::put(std::string_view bytes) {
  if (!output_(bytes)) throw RenderError(RenderError::Kind::kCannotWrite, "cannot write the PDF");
  offset_ += bytes.size();
}

void PdfWriter::begin_object(std::uint32_t number) {
  // offsets_ holds 32-bit values, so an object starting beyond them is refused instead of being
  // noted at a wrapped place.
  if (offset_ > UINT32_MAX)
    throw RenderError(RenderError::Kind::kCannotWrite, "a PDF of more than 4 GB cannot be written");
  if (offsets_.size() <= number) offsets_.resize(number + 1, 0);
  offsets_[number] = static_cast<std::uint32_t>(offset_);
  put(std::to_string(number) + " 0 obj\n");
}

void PdfWriter::stream_object(std::uint32_t number, const std::string& data,
                              const std::string& extra) {
  begin_object(number);
  // /Length counts the data alone, without the line break before endstream.
  put("<< /Length " + std::to_string(data.size()) + " " + extra + ">>\nstream\n");
  put(data);
  put("\nendstream\nendobj\n");
}

// The card's glyphs in runs: glyphs of one pitch that follow one another without a gap share
// one text matrix. The page's space has its origin at the top left, y downwards, so each run's
// matrix turns its glyphs upright.
void PdfWriter::card_text(const PrintedCard& card) {
  content_ += "BT /F1 ";
  put_number(content_, em_points_);
  content_ += "Tf\n";
  const double advance_inches[2] = {1 / kNormalPitchCpi, 1 / kCondensedPitchCpi};
  for (std::size_t line = 0; line < card.lines.size(); ++line) {
    const double baseline = static_cast<double>(line) * kLinePoints + kBaselinePoints;
    const auto& glyphs = card.lines[line].glyphs;
    bool in_run = false;
    double next_x = 0;
    Pitch pitch = Pitch::kNormal;
    for (const PrintedGlyph& printed : glyphs) {
      // A glyph 0 is left out without moving next_x, so the glyph after it starts a new run at its
      // own x.
      if (font_.glyph(printed.byte) == 0) continue;
      // Normal glyphs at 0, 0.1 and 0.3 inches make two runs: next_x is 0.1 when the second comes,
      // but 0.2 when the third does.
      const bool follows =
          in_run && printed.pitch == pitch && std::abs(printed.x_inches - next_x) < 1e-9;
      if (!follows) {
        if (in_run) content_ += "> Tj\n";
        pitch = printed.pitch;
        put_number(content_, pitch == Pitch::kCondensed ? kCondensedSqueeze : 1);
        content_ += "0 0 -1 ";
        put_number(content_, printed.x_inches * kPointsPerInch);
        put_number(content_, baseline);
        content_ += "Tm <";
        in_run = true;
      }
      content_ += glyph_hex_[printed.byte];
      next_x = printed.x_inches + advance_inches[pitch == Pitch::kCondensed ? 1 : 0];
    }
    if (in_run) content_ += "> Tj\n";
  }
  content_ += "ET\n";
}

// The crop marks at the card's corners, to cut along.
void PdfWriter::crop_marks(const Rect& card) {
  content_ += "0 G ";
  put_number(content_, kHairlinePoints);
  content_ += "w\n";
  // Inside the class the bare name would find this method, not the free function. The marks form
  // one path, which S strokes once.
  for (const Segment& mark : render::crop_marks(card)) {
    put_number(content_, mark.x1);
    put_number(content_, mark.y1);
    content_ += "m ";
    put_number(content_, mark.x2);
    put_number(content_, mark.y2);
    content_ += "l ";
  }
  content_ += "S\n";
}

void PdfWriter::add_page(const std::vector<PrintedCard>& cards) {
  content_.clear();
  // Turns y over: a point y below the top edge lands at page height - y in the PDF's own space,
  // whose origin is at the bottom left.
  content_ += "1 0 0 -1 0 ";
  put_number(content_, page_.height);
  content_ += "cm\n";
  const Rect card = card_size(request_.lines_per_card);
  if (request_.sheet == nullptr) {
    // Without a sheet the page must hold a card, since front() of an empty vector is undefined.
    card_text(cards.front());
    // A faint dashed line along the bottom edge: where the card stock is perforated.
    content_ += "[3 3] 0 d ";
    put_number(content_, kPerforationGray);
    content_ += "G 0.5 w 0 ";
    // A quarter point above the edge, so that the whole width of the 0.5 point line lies on the
    // card.
    put_number(content_, card.height - 0.25);
    content_ += "m ";
    put_number(content_, card.width);
    put_number(content_, card.height - 0.25);
    content_ += "l S\n";
  } else {
    content_ += "1 0 0 1 ";
    put_number(content_, request_.offset_x_mm * kPointsPerMm);
    put_number(content_, request_.offset_y_mm * kPointsPerMm);
    content_ += "cm\n";
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const Rect place =
          card_place_on_sheet(*request_.sheet, request_.lines_per_card, static_cast<int>(i));
      // q and Q keep the clip and the scale to this card, so that neither reaches its crop marks
      // or the next card. The rectangle's W n sets the clip without painting anything.
      content_ += "q ";
      for (const double value : {place.x, place.y, place.width, place.height})
        put_number(content_, value);
      content_ += "re W n ";
      put_number(content_, place.width / card.width);
      content_ += "0 0 ";
      put_number(content_, place.height / card.height);
      put_number(content_, place.x);
      put_number(content_, place.y);
      content_ += "cm\n";
      card_text(cards[i]);
      content_ += "Q\n";
      crop_marks(place);
    }
  }

  // pages_ is still this page's index here and is raised only at the end. The dictionary names
  // object page + 1 as the content, so that number must be the stream's.
  const std::uint32_t page = page_object(pages_);
  begin_object(page);
  std::string dictionary =
      "<< /Type /Page /Parent " + std::to_string(kPages) + " 0 R /MediaBox [0 0 ";
  put_number(dictionary, page_.width);
  put_number(dictionary, page_.height);
  dictionary += "] /Resources << /Font << /F1 " + std::to_string(kFont) + " 0 R >> >> /Contents " +
                std::to_string(page + 1) + " 0 R >>\nendobj\n";
  put(dictionary);
  stream_object(page + 1, packed_content(), "/Filter /FlateDecode ");
  ++pages_;
}

void PdfWriter::finish() {
  begin_object(kCatalog);
  put("<< /Type /Catalog /Pages " + std::to_string(kPages) + " 0 R >>\nendobj\n");
  // The list has a low number but comes after the pages, as /Count and /Kids are known only now.
  // Readers find objects by the table, not by their order.
  begin_object(kPages);
  put("<< /Type /Pages /Count " + std::to_string(pages_) + " /Kids [");
  std::string kids;
  for (std::size_t page = 0; page < pages_; ++page) {
    kids += std::to_string(page_object(page)) + " 0 R ";
    if (kids.size() > 4096) {
      put(kids);
      kids.clear();
    }
  }
  put(kids + "] >>\nendobj\n");
  begin_object(kInfo);
  put("<< /Title " + pdf_string(request_.title) + " /Creator (quillsender) >>\nendobj\n");

  // Taken before the table is sent, as startxref must give the place where it begins.
  const std::uint64_t table = offset_;
  std::string xref = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  char entry[32];
  for (std::size_t object = 1; object < offsets_.size(); ++object) {
    // An entry must be exactly 20 bytes, the space and line feed at its end included, so that
    // readers can find it by its number.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offsets_[object]));
    xref += entry;
    if (xref.size() > 4096) {
      put(xref);
      xref.clear();
    }
  }
  // /Size counts entry 0 too: three pages make 8 + 6 objects and a /Size of 15.
  put(xref + "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " +
      std::to_string(kCatalog) + " 0 R /Info " + std::to_string(kInfo) + " 0 R >>\nstartxref\n" +
      std::to_string(table) + "\n%%EOF\n");
}

}  // namespace render
