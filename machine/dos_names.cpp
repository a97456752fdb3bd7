// DOS file names: which names DOS accepts, upper case, and pattern matching.
#include "machine/dos_names.h"

#include <array>

#include "machine/cp437.h"
#include "machine/dos.h"

namespace machine {
namespace {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtensionLength = 3;

// The punctuation DOS allows in a name besides letters, digits and bytes 128 to 255.
constexpr std::string_view kAllowedPunctuation = "!#$%&'()-@^_`{}~";

bool is_name_byte(char c) {
  // The cast matters where char is signed: byte 144 would read as -112 there and fail the test for
  // 128 and up.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 128) return true;
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
  if (byte >= '0' && byte <= '9') return true;
  return kAllowedPunctuation.find(c) != std::string_view::npos;
}

bool is_name_part(std::string_view part, std::size_t longest) {
  if (part.empty() || part.size() > longest) return false;
  for (char c : part)
    if (!is_name_byte(c)) return false;
  return true;
}

// The 8 + 3 form of a name or pattern: each part padded with blanks, "*" filling the rest of its
// part with "?".
std::array<char, kBaseLength + kExtensionLength> fixed_form(std::string_view text) {
  std::array<char, kBaseLength + kExtensionLength> form;
  form.fill(' ');
  const std::size_t dot = text.find('.');
  const std::string_view base = text.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  auto fill = [&form](std::string_view part, std::size_t start, std::size_t length) {
    for (std::size_t i = 0; i < length && i < part.size(); ++i) {
      // A star ends its part, so "A*B" gives the same form as "A*".
      if (part[i] == '*') {
        for (std::size_t j = i; j < length; ++j) form[start + j] = '?';
        return;
      }
      form[start + i] = part[i];
    }
  };
  // The temporary string from dos_upper lives until the call returns, so the view that fill takes
  // of it stays valid.
  fill(dos_upper(base), 0, kBaseLength);
  fill(dos_upper(extension), kBaseLength, kExtensionLength);
  return form;
}

}  // namespace

bool is_valid_dos_name(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return is_name_part(name, kBaseLength);
  // Splitting at the first dot leaves a second one in the extension, where is_name_byte refuses
  // it: "A.B.C" is invalid. So is "CLUB.", whose extension is empty.
  return is_name_part(name.substr(0, dot), kBaseLength) &&
         is_name_part(name.substr(dot + 1), kExtensionLength);
}

std::string dos_upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string dos_name_of_host(std::string_view host_name) {
  std::string bytes;
  for (std::size_t at = 0; at < host_name.size();) {
    // The loop has no step of its own and relies on next_utf8 to move `at` forward.
    const auto character = next_utf8(host_name, at);
    const auto byte = character ? cp437_from_unicode(*character) : std::nullopt;
    // One character without a byte drops what was gathered so far, so a name is never half
    // converted.
    if (!byte) return std::string(host_name);
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

std::string host_name_of(std::string_view dos_name) {
  return cp437_to_utf8(dos_name);
}

bool matches_dos_pattern(std::string_view name, std::string_view pattern) {
  const auto name_form = fixed_form(name);
  const auto pattern_form = fixed_form(pattern);
  // Both forms have 11 bytes and are compared by position. "A?C.*" matches "ABC.RPL", but not
  // "AC", whose third byte is a blank instead of "C".
  for (std::size_t i = 0; i < name_form.size(); ++i)
    if (pattern_form[i] != '?' && pattern_form[i] != name_form[i]) return false;
  return true;
}

}  // namespace machine
