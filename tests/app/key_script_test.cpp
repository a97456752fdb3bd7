/*
 * Checks the key script parser in both directions: text into a vector of keys, each with its ahead
 * mark, and keys back into text. Accepted scripts go through parse_ok, which records a failure
 * with the parser's message but still returns the keys it has, so the tests assert the size before
 * they index. Rejected scripts call the parser directly and look at the line and the message left
 * in the InputError.
 */
#include <gtest/gtest.h>

#include "app/key_script.h"

namespace {

using machine::Key;

std::vector<app::ScriptKey> parse_ok(const std::string& text) {
  std::vector<app::ScriptKey> keys;
  machine::InputError error;
  EXPECT_TRUE(app::parse_key_script(text, keys, error)) << error.message;
  return keys;
}

// Each script must give exactly one key. The extended codes follow no single run: <F10> is 68
// while <F11> is 133. <0,59> is another spelling of <F1>, and <60> writes the '<' that would
// otherwise open a token. The é is two bytes of UTF-8 but one key, 130 in code page 437.
TEST(KeyScript, TokensStandForTheirPcCodes) {
  const struct {
    const char* script;
    Key key;
  } cases[] = {
      {"<Enter>", Key::character(13)}, {"<Esc>", Key::character(27)},
      {"<BS>", Key::character(8)},     {"<Tab>", Key::character(9)},
      {"<Space>", Key::character(32)}, {"<Up>", Key::extended(72)},
      {"<Down>", Key::extended(80)},   {"<Left>", Key::extended(75)},
      {"<Right>", Key::extended(77)},  {"<Home>", Key::extended(71)},
      {"<End>", Key::extended(79)},    {"<Ins>", Key::extended(82)},
      {"<Del>", Key::extended(83)},    {"<PgUp>", Key::extended(73)},
      {"<PgDn>", Key::extended(81)},   {"<F1>", Key::extended(59)},
      {"<F10>", Key::extended(68)},    {"<F11>", Key::extended(133)},
      {"<F12>", Key::extended(134)},   {"<Alt-H>", Key::extended(35)},
      {"<Alt-Q>", Key::extended(16)},  {"<Alt-Z>", Key::extended(44)},
      {"<Alt-M>", Key::extended(50)},  {"<0,59>", Key::extended(59)},
      {"<34>", Key::character(34)},    {"<60>", Key::character('<')},
      {"a", Key::character('a')},      {"é", Key::character(130)},
      {"╔", Key::character(201)},      {"\t", Key::character(9)},
  };
  for (const auto& c : cases) {
    const auto keys = parse_ok(c.script);
    ASSERT_EQ(keys.size(), 1u) << c.script;
    EXPECT_EQ(keys[0].key, c.key) << c.script;
    EXPECT_FALSE(keys[0].ahead) << c.script;
  }
}

// Neither the line ends nor <ahead> produce a key, so c is at index 2 and d at index 3. That d is
// unmarked shows the mark is used up by the key after it.
TEST(KeyScript, LineEndsAreIgnoredAndAheadMarksOneKey) {
  const auto keys = parse_ok("ab\r\n<ahead>c\nd");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[2].key, Key::character('c'));
  EXPECT_TRUE(keys[2].ahead);
  EXPECT_FALSE(keys[3].ahead);
}

TEST(KeyScript, ProblemsNameTheirLine) {
  const struct {
    const char* script;
    int line;
  } cases[] = {
      {"ab\n<Bogus>", 2},
      {"<Enter", 1},
      {"x\ny\n<256>", 3},
      {"€", 1},
      {"<0,300>", 1},
      {"<ahead>", 1},
      {"<F13>", 1},
      {"\xff", 1},
      // Not valid UTF-8: overlong forms of NUL and of "A", a surrogate half, past U+10FFFF.
      {"ab\n\xc0\x80", 2},
      {"\xe0\x81\x81", 1},
      {"\xf0\x80\x81\x81", 1},
      {"\xed\xa0\x80", 1},
      {"\xf4\x90\x80\x80", 1},
  };
  for (const auto& c : cases) {
    std::vector<app::ScriptKey> keys;
    machine::InputError error;
    EXPECT_FALSE(app::parse_key_script(c.script, keys, error)) << c.script;
    EXPECT_EQ(error.line, c.line) << c.script;
    EXPECT_FALSE(error.message.empty());
  }
}

// An unknown token of several megabytes is named by its start and its size, not echoed whole.
TEST(KeyScript, AnUnknownHugeTokenIsShownCut) {
  // The size in the message is 4,000,000 letters plus the escape byte, which lies past the 40
  // bytes shown.
  const std::string script = "x\n<" + std::string(4'000'000, 'Q') + "\x1b>";
  std::vector<app::ScriptKey> keys;
  machine::InputError error;
  ASSERT_FALSE(app::parse_key_script(script, keys, error));
  EXPECT_EQ(error.line, 2);
  EXPECT_EQ(error.message, "unknown key <" + std::string(40, 'Q') + "... (4000001 bytes)>");
  // A short one is shown whole, its control bytes escaped.
  ASSERT_FALSE(app::parse_key_script("<Bo\x1bgus>", keys, error));
  EXPECT_EQ(error.message, "unknown key <Bo\\x1Bgus>");
}

// A long script written on one line (as a generator writes it) is read in one pass: half a
// million tokens take a moment, not minutes.
TEST(KeyScript, ALongScriptOnOneLineKeepsEveryKey) {
  std::string script;
  for (int i = 0; i < 20000; ++i) script += "<Down>";
  script += "<Enter>\nx";
  const auto keys = parse_ok(script);
  ASSERT_EQ(keys.size(), 20002u);
  EXPECT_EQ(keys[19999].key, machine::keys::kDown);
  EXPECT_EQ(keys[20000].key, machine::keys::kEnter);
  EXPECT_EQ(keys[20001].key, Key::character('x'));
}

// The 513 keys include codes that cannot stand raw in a script: 10 and 13 would be skipped as line
// ends, and 60 would open a token.
TEST(KeyScript, WrittenBackItParsesToTheSameKeys) {
  std::vector<app::ScriptKey> all;
  for (int code = 0; code < 256; ++code)
    all.push_back({Key::character(static_cast<uint8_t>(code))});
  for (int scan = 0; scan < 256; ++scan) all.push_back({Key::extended(static_cast<uint8_t>(scan))});
  all.push_back({Key::character('x'), true});
  const std::string text = app::format_key_script(all);
  const auto back = parse_ok(text);
  ASSERT_EQ(back.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(back[i].key, all[i].key) << i;
    EXPECT_EQ(back[i].ahead, all[i].ahead) << i;
  }
}

}  // namespace
