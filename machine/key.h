// A key press of the PC keyboard: a one-character code, or character 0 and the scan code.
#pragma once

#include <cstdint>
#include <string>

namespace machine {

class Key {
 public:
  constexpr Key() = default;
  static constexpr Key character(std::uint8_t code) { return Key(code, 0, Kind::kCharacter); }
  static constexpr Key extended(std::uint8_t scan) { return Key(0, scan, Kind::kExtended); }
  // The Caps Lock key: no key for the programs; the keyboard flips the Caps Lock bit of its
  // status flags byte when it comes, as the PC's BIOS does.
  static constexpr Key caps_lock() { return Key(0, 0, Kind::kCapsLock); }

  constexpr bool is_extended() const { return kind_ == Kind::kExtended; }
  constexpr bool is_caps_lock() const { return kind_ == Kind::kCapsLock; }
  constexpr std::uint8_t code() const { return code_; }  // the character; 0 for extended keys
  constexpr std::uint8_t scan() const { return scan_; }  // the scan code of an extended key
  // The key as the one- or two-character text the programs compare with.
  std::string text() const {
    return is_extended() ? std::string{'\0', static_cast<char>(scan_)}
                         : std::string(1, static_cast<char>(code_));
  }
  constexpr bool operator==(const Key&) const = default;

 private:
  enum class Kind : std::uint8_t { kCharacter, kExtended, kCapsLock };
  constexpr Key(std::uint8_t code, std::uint8_t scan, Kind kind)
      : code_(code), scan_(scan), kind_(kind) {}
  std::uint8_t code_ = 0;
  std::uint8_t scan_ = 0;
  Kind kind_ = Kind::kCharacter;
};

namespace keys {
inline constexpr Key kEnter = Key::character(13);
inline constexpr Key kBackspace = Key::character(8);
inline constexpr Key kTab = Key::character(9);
inline constexpr Key kEsc = Key::character(27);
inline constexpr Key kSpace = Key::character(32);
inline constexpr Key kUp = Key::extended(72);
inline constexpr Key kDown = Key::extended(80);
inline constexpr Key kLeft = Key::extended(75);
inline constexpr Key kRight = Key::extended(77);
inline constexpr Key kHome = Key::extended(71);
inline constexpr Key kEnd = Key::extended(79);
inline constexpr Key kPgUp = Key::extended(73);
inline constexpr Key kPgDn = Key::extended(81);
inline constexpr Key kIns = Key::extended(82);
inline constexpr Key kDel = Key::extended(83);
inline constexpr Key kAltH = Key::extended(35);
}  // namespace keys

}  // namespace machine
