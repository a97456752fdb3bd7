// The block file: the common block as 48 lines of escaped text.
#include "machine/block.h"

#include <optional>

#include "machine/event_log.h"

namespace machine {
namespace {

std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The cast keeps bytes from 128 up from turning negative where char is signed.
bool is_plain_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 32 && byte <= 126;
}

// The high four bits give the first digit and the low four the second: byte 27 becomes \x1B.
std::string hex_text(char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F]};
}

// The slot text of one line, or the problem with it.
bool unescape_line(std::string_view line, std::string& slot, std::string& problem) {
  slot.clear();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!is_plain_byte(c)) {
      // Dropping the backslash and putting 0 in front turns \x09 into 0x09, so a raw tab reads
      // "byte 0x09 must be written \x09".
      problem = "byte 0" + hex_text(c).substr(1) + " must be written " + hex_text(c);
      return false;
    }
    if (c != '\\') {
      slot += c;
      continue;
    }
    if (i + 1 < line.size() && line[i + 1] == '\\') {
      slot += '\\';
      ++i;
      continue;
    }
    std::optional<int> high;
    std::optional<int> low;
    // All four characters of the escape must be on the line. If they are not, both digits stay
    // empty and the check below refuses it.
    if (i + 3 < line.size() && line[i + 1] == 'x') {
      high = hex_digit(line[i + 2]);
      low = hex_digit(line[i + 3]);
    }
    if (!high || !low) {
      problem = "bad escape \"" + std::string(line.substr(i, 4)) +
                "\": a backslash is written \\\\ and any other byte \\xHH";
      return false;
    }
    // \x41 gives 4 * 16 + 1 = 65, the letter A. The loop's own step adds the fourth character to
    // the three skipped here.
    slot += static_cast<char>(*high * 16 + *low);
    i += 3;
  }
  return true;
}

}  // namespace

std::string write_block_file(const CommonBlock& block) {
  std::string text;
  for (int slot = 1; slot <= kSlots; ++slot) text += escape_bytes(block[slot]) + "\n";
  return text;
}

bool read_block_file(std::string_view text, CommonBlock& block, InputError& error) {
  // A line feed ends each line; the last line may go without one.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  // Filled in place of the caller's block, which therefore keeps its old slots when any line is
  // refused.
  CommonBlock read;
  int line_number = 0;
  std::size_t start = 0;
  // start may equal the size: that is an empty last line, still a slot of its own. Once its final
  // line feed is off, "a\n\n" gives slot 1 "a" and slot 2 empty. Empty text gives no lines at all.
  while (!text.empty() && start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Lets files with CR LF line ends through; unescape_line would refuse the CR as a raw control
    // byte.
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++line_number;
    // Must come before read[line_number], since slot 49 is out of the array's range and at() would
    // throw.
    if (line_number > kSlots) {
      error = {line_number, "a block file has " + std::to_string(kSlots) + " lines, one a slot"};
      return false;
    }
    std::string problem;
    if (!unescape_line(line, read[line_number], problem)) {
      error = {line_number, problem};
      return false;
    }
    start = end + 1;
  }
  if (line_number < kSlots) {
    error = {line_number + 1, "missing: the file has " + std::to_string(line_number) +
                                  " lines, a block file " + std::to_string(kSlots) +
                                  ", one a slot"};
    return false;
  }
  block = read;
  return true;
}

}  // namespace machine
