// The machine's event log.
#include "machine/event_log.h"

namespace machine {

std::string escape_bytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 32 && byte <= 126) {
      out += c;
    } else {
      out += "\\x";
      // The high half comes first: byte 144 is 9 * 16 + 0 and gives "\x90". Being unsigned, the
      // byte cannot yield a negative index.
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace machine
