// The terminal's key decoder: any characters at any times give keys without overflow or growth.
// Input: byte 0xFF then n waits n milliseconds; 0xFE then three bytes is one character of that
// number; byte 0xFD then two bytes is a key the terminal library decoded (code, scan); every other
// byte is that character.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using app::terminal::KeyDecoder;
  KeyDecoder decoder;
  KeyDecoder::Instant now{};
  std::size_t characters = 0;
  std::size_t taken = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (byte == 0xFF && i + 1 < size) {
      now += std::chrono::milliseconds(data[++i]);
    } else if (byte == 0xFE && i + 3 < size) {
      const auto ch = static_cast<char32_t>(data[i + 1] << 16 | data[i + 2] << 8 | data[i + 3]);
      i += 3;
      decoder.character(ch, now);
      ++characters;
    } else if (byte == 0xFD && i + 2 < size) {
      decoder.key(data[i + 1] == 0 ? machine::Key::extended(data[i + 2])
                                   : machine::Key::character(data[i + 1]),
                  now);
      i += 2;
      ++characters;
    } else {
      decoder.character(byte, now);
      ++characters;
    }
    if (i % 7 == 0)
      while (decoder.next(now)) ++taken;
  }
  now += std::chrono::seconds(1);
  while (decoder.next(now)) ++taken;
  // Every key comes of at least one input, and nothing is left pending once time has passed.
  if (taken > characters || decoder.settles_at()) std::abort();
  return 0;
}
