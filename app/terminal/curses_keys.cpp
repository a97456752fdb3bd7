/*
 * Translates curses input into the PC's keys in two ways. A code curses already knows goes through
 * pc_key_for_curses_code, which works out function keys by arithmetic and looks the others up in a
 * table. A modified key known by its name goes through unmodified_curses_code, whose result is a
 * plain curses code that the first function can then translate.
 */
#include "app/terminal/curses_keys.h"

#include <curses.h>

#include <array>
#include <cstdint>
#include <utility>

namespace app::terminal {
namespace {

using machine::Key;
namespace keys = machine::keys;

// Several codes share one key, so a shifted cursor key loses its Shift here: KEY_SLEFT and
// KEY_LEFT both give kLeft.
constexpr std::array<std::pair<int, Key>, 31> kCursesKeys = {{
    {KEY_UP, keys::kUp},
    {KEY_DOWN, keys::kDown},
    {KEY_LEFT, keys::kLeft},
    {KEY_RIGHT, keys::kRight},
    {KEY_HOME, keys::kHome},
    {KEY_END, keys::kEnd},
    {KEY_IC, keys::kIns},
    {KEY_DC, keys::kDel},
    {KEY_PPAGE, keys::kPgUp},
    {KEY_NPAGE, keys::kPgDn},
    {KEY_BACKSPACE, keys::kBackspace},
    {KEY_ENTER, keys::kEnter},
    {KEY_BTAB, Key::extended(15)},
    // The keypad's corners and the shifted forms of the cursor keys.
    {KEY_A1, keys::kHome},
    {KEY_A3, keys::kPgUp},
    {KEY_C1, keys::kEnd},
    {KEY_C3, keys::kPgDn},
    {KEY_B2, Key::extended(76)},
    {KEY_SR, keys::kUp},
    {KEY_SF, keys::kDown},
    {KEY_SLEFT, keys::kLeft},
    {KEY_SRIGHT, keys::kRight},
    {KEY_SHOME, keys::kHome},
    {KEY_SEND, keys::kEnd},
    {KEY_SIC, keys::kIns},
    {KEY_SDC, keys::kDel},
    {KEY_SPREVIOUS, keys::kPgUp},
    {KEY_SNEXT, keys::kPgDn},
    {KEY_BEG, keys::kHome},
    {KEY_FIND, keys::kHome},
    {KEY_SELECT, keys::kEnd},
}};

// KEY_F(1..12) plain, (13..24) with Shift, (25..36) with Ctrl, (49..60) with Alt, as the PC's
// BIOS numbers them: F1-F10 in one run, F11 and F12 apart.
std::optional<Key> function_key(int number) {
  struct Group {
    int f1;   // scan code of F1 in the group
    int f11;  // scan code of F11 in the group
  };
  static constexpr std::array<std::optional<Group>, 5> kGroups = {
      {Group{59, 133}, Group{84, 135}, Group{94, 137}, std::nullopt, Group{104, 139}}};
  if (number < 1 || number > 60) return std::nullopt;
  const auto& group = kGroups[static_cast<std::size_t>((number - 1) / 12)];
  // Numbers 37 to 48 fall in the empty group and give no key.
  if (!group) return std::nullopt;
  const int within = (number - 1) % 12;
  // Number 23 falls in group 1 with within 10, so its scan code is 135 + 10 - 10 = 135; number 49
  // starts group 4 and gives 104.
  const int scan = within < 10 ? group->f1 + within : group->f11 + within - 10;
  return Key::extended(static_cast<std::uint8_t>(scan));
}

}  // namespace

std::optional<Key> pc_key_for_curses_code(int code) {
  // KEY_F(n) is KEY_F0 + n, so the subtraction gives back n.
  if (code >= KEY_F(1) && code <= KEY_F(60)) return function_key(code - KEY_F0);
  for (const auto& [curses_code, key] : kCursesKeys)
    if (curses_code == code) return key;
  return std::nullopt;
}

std::optional<int> unmodified_curses_code(std::string_view key_name) {
  static constexpr std::array<std::pair<std::string_view, int>, 10> kNames = {{
      {"kUP", KEY_UP},
      {"kDN", KEY_DOWN},
      {"kLFT", KEY_LEFT},
      {"kRIT", KEY_RIGHT},
      {"kHOM", KEY_HOME},
      {"kEND", KEY_END},
      {"kIC", KEY_IC},
      {"kDC", KEY_DC},
      {"kPRV", KEY_PPAGE},
      {"kNXT", KEY_NPAGE},
  }};
  for (const auto& [prefix, code] : kNames) {
    if (!key_name.starts_with(prefix)) continue;
    const auto modifier = key_name.substr(prefix.size());
    // Only digits may follow the prefix: kUP5 gives KEY_UP, while plain kUP and kUPx give nothing.
    // The digits' value is dropped.
    if (modifier.empty() || modifier.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    return code;
  }
  return std::nullopt;
}

}  // namespace app::terminal
