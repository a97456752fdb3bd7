/*
 * Checks two lookups: from a curses key code to a PC key, and from the name of a modified key to
 * the code of the plain one. The second feeds the first: "kLFT5" gives KEY_LEFT, which gives the
 * PC's Left. Both return nothing for what they do not know.
 */
#include "app/terminal/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace app::terminal {
namespace {

using machine::Key;
namespace keys = machine::keys;

TEST(CursesKeysTest, DecodedKeysArriveAsPcCodes) {
  struct Case {
    int code;
    Key key;
  };
  // Curses numbers function keys in blocks of twelve for each modifier, so Alt-F1 is 49 and
  // Alt-F12 is 60. The PC codes have a gap after F10: F1 to F10 are 59 to 68, but F11 is 133.
  const Case cases[] = {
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
      {KEY_F(1), Key::extended(59)},
      {KEY_F(10), Key::extended(68)},
      {KEY_F(11), Key::extended(133)},
      {KEY_F(12), Key::extended(134)},
      {KEY_F(13), Key::extended(84)},   // Shift-F1
      {KEY_F(25), Key::extended(94)},   // Ctrl-F1
      {KEY_F(49), Key::extended(104)},  // Alt-F1
      {KEY_F(60), Key::extended(140)},  // Alt-F12
      {KEY_SR, keys::kUp},
      {KEY_SDC, keys::kDel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc_key_for_curses_code(c.code), c.key) << "curses code " << c.code;
  }
  EXPECT_EQ(pc_key_for_curses_code(KEY_MOUSE), std::nullopt);
  EXPECT_EQ(pc_key_for_curses_code(KEY_F(37)), std::nullopt);  // Ctrl-Shift-F1: none on the PC
}

TEST(CursesKeysTest, ModifiedKeysKnownByNameGiveThePlainKey) {
  // The digit names the modifier (3 Alt, 5 Ctrl, 7 both) and is required: a bare name or a letter
  // in its place is refused.
  EXPECT_EQ(unmodified_curses_code("kLFT5"), KEY_LEFT);
  EXPECT_EQ(unmodified_curses_code("kUP3"), KEY_UP);
  EXPECT_EQ(unmodified_curses_code("kDC5"), KEY_DC);
  EXPECT_EQ(unmodified_curses_code("kNXT7"), KEY_NPAGE);
  EXPECT_EQ(unmodified_curses_code("kDN"), std::nullopt);
  EXPECT_EQ(unmodified_curses_code("kUPX"), std::nullopt);
  EXPECT_EQ(unmodified_curses_code("kxIN"), std::nullopt);  // focus-in
}

}  // namespace
}  // namespace app::terminal
