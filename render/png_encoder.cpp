/*
 * Builds a PNG in memory: the signature, then the IHDR, IDAT and IEND chunks in that order.
 * encode_gray_png copies the rows without the padding between them and deflates them together, and
 * put_chunk wraps each part with its length and checksum.
 */
#include "render/png_encoder.h"

#include <zlib.h>

#include <string_view>
#include <vector>

namespace render {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";

// Highest byte first, as PNG wants: 800 goes out as the bytes 00 00 03 20 in hexadecimal.
void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void put_chunk(std::string& out, std::string_view type, std::string_view data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts from here.
  const std::size_t start = out.size();
  out += type;
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put_u32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string encode_gray_png(const std::uint8_t* dots, int width, int height, int stride) {
  // Every row behind filter byte 0 (none): the page's long white runs compress well as they are.
  const std::size_t row_bytes = static_cast<std::size_t>(width) + 1;
  std::vector<std::uint8_t> raw(row_bytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = raw.data() + row_bytes * static_cast<std::size_t>(y);
    row[0] = 0;
    const std::uint8_t* from =
        dots + static_cast<std::size_t>(stride) * static_cast<std::size_t>(y);
    std::copy(from, from + width, row + 1);
  }
  // packed_size goes into compress2 as the room there is and comes back as the bytes used.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, raw.data(),
            static_cast<uLong>(raw.size()), Z_BEST_SPEED);
  packed.resize(packed_size);

  std::string header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  // The length is given because the text would otherwise end at its first zero byte.
  header += std::string_view("\x08\x00\x00\x00\x00", 5);  // 8 bits, gray, deflate, no filter, plain
  std::string png(kSignature);
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", {});
  return png;
}

}  // namespace render
