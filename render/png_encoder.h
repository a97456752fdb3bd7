// PNG files of 8-bit grayscale pages, compressed for speed: a card page is black on white, so
// one gray channel and zlib's fastest level keep the whole look at a fraction of the cost.
#pragma once

#include <cstdint>
#include <string>

namespace render {

// The PNG of a page of width x height gray dots (0 black, 255 white), rows stride bytes apart.
std::string encode_gray_png(const std::uint8_t* dots, int width, int height, int stride);

}  // namespace render
