/*
 * Checks how timed characters and ready-made keys become PC keys. An Esc is ambiguous, as it may
 * be the key itself, the start of Alt and a letter, or the start of an escape sequence, so the
 * decoder holds it for up to 50 ms. The tests pass the times in and never read a clock, which lets
 * them stand exactly on the edge of that window. Input goes in through type() and press(), and
 * keys_at() takes out what is complete at a given moment.
 */
#include "app/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::terminal {
namespace {

using machine::Key;
using std::chrono::milliseconds;
namespace keys = machine::keys;

// Feeds characters at chosen times and collects the keys, as the front end does.
class Decoder {
 public:
  Decoder& type(char32_t ch, int at_ms) {
    decoder_.character(ch, instant(at_ms));
    return *this;
  }
  // The whole text arrives at one instant, as a terminal sends a sequence in one burst.
  Decoder& type(const std::u32string& text, int at_ms) {
    for (char32_t ch : text) type(ch, at_ms);
    return *this;
  }
  Decoder& press(Key key, int at_ms) {
    decoder_.key(key, instant(at_ms));
    return *this;
  }
  // Every key complete at that time.
  std::vector<Key> keys_at(int ms) {
    // Taking a key removes it, so a later call gives only what has become complete since.
    std::vector<Key> out;
    while (auto key = decoder_.next(instant(ms))) out.push_back(*key);
    return out;
  }
  KeyDecoder& decoder() { return decoder_; }
  // Times are milliseconds after the clock's zero point; the tests depend on the distances between
  // them.
  static KeyDecoder::Instant instant(int ms) { return KeyDecoder::Instant{} + milliseconds(ms); }

 private:
  KeyDecoder decoder_;
};

Key ch(char c) {
  return Key::character(static_cast<std::uint8_t>(c));
}

TEST(KeyDecoderTest, LetterWithinTheWindowAfterEscIsAlt) {
  Decoder d;
  // 49 ms after the Esc is still inside the window, and the Alt key is ready at once.
  d.type(27, 1000).type('h', 1049);
  EXPECT_EQ(d.keys_at(1049), (std::vector<Key>{keys::kAltH}));
}

TEST(KeyDecoderTest, LetterAtTheEndOfTheWindowIsEscThenTheLetter) {
  Decoder d;
  // The window is open at its end: at exactly 50 ms the Esc already stands alone.
  d.type(27, 1000).type('h', 1050);
  EXPECT_EQ(d.keys_at(1050), (std::vector<Key>{keys::kEsc, ch('h')}));
}

TEST(KeyDecoderTest, LoneEscArrivesWhenItsWindowHasPassed) {
  Decoder d;
  d.type(27, 1000);
  EXPECT_TRUE(d.keys_at(1049).empty());
  // settles_at() tells when the held Esc becomes a key, 1000 + 50, and is empty once nothing is
  // held.
  EXPECT_EQ(d.decoder().settles_at(), Decoder::instant(1050));
  EXPECT_EQ(d.keys_at(1050), (std::vector<Key>{keys::kEsc}));
  EXPECT_EQ(d.decoder().settles_at(), std::nullopt);
}

TEST(KeyDecoderTest, EscEscIsTwoEscKeys) {
  Decoder d;
  d.type(27, 0).type(27, 5);
  // The second Esc settles the first at 5, without waiting for 50. Its own window then runs from 5
  // to 55.
  EXPECT_EQ(d.keys_at(5), (std::vector<Key>{keys::kEsc}));
  EXPECT_EQ(d.keys_at(55), (std::vector<Key>{keys::kEsc}));
  // The second Esc starts a window of its own: Esc, then Alt-Q.
  d.type(27, 100).type(27, 101).type('q', 110);
  EXPECT_EQ(d.keys_at(110), (std::vector<Key>{keys::kEsc, Key::extended(16)}));
}

TEST(KeyDecoderTest, AltLettersGiveThePcScanCodesInEitherCase) {
  struct Case {
    char letter;
    int scan;
  };
  // Scan codes follow the rows of the keyboard, not the alphabet, so the cases take both ends of
  // the letter rows: q to p is 16 to 25, a to l is 30 to 38, z to m is 44 to 50. The digits end
  // with 0, after 9.
  const Case cases[] = {{'q', 16}, {'p', 25}, {'a', 30}, {'l', 38},  {'z', 44},
                        {'m', 50}, {'H', 35}, {'E', 18}, {'1', 120}, {'0', 129}};
  for (const auto& c : cases) {
    Decoder d;
    d.type(27, 0).type(static_cast<char32_t>(c.letter), 3);
    EXPECT_EQ(d.keys_at(3), (std::vector<Key>{Key::extended(static_cast<std::uint8_t>(c.scan))}))
        << c.letter;
  }
}

TEST(KeyDecoderTest, EscBeforeAKeyWithoutAltFormIsEscThenThatKey) {
  Decoder d;
  // Enter cannot combine with the Esc, so both keys come out at 2 and the rest of the window is
  // not waited for. A key that arrives already decoded ends the wait in the same way.
  d.type(27, 0).type(13, 2);
  EXPECT_EQ(d.keys_at(2), (std::vector<Key>{keys::kEsc, keys::kEnter}));
  d.type(27, 100).press(keys::kUp, 101);
  EXPECT_EQ(d.keys_at(101), (std::vector<Key>{keys::kEsc, keys::kUp}));
}

TEST(KeyDecoderTest, ControlCodesAndTheirTerminalForms) {
  struct Case {
    char32_t sent;
    Key key;
  };
  // Character 0 cannot stay a character, as the PC uses a zero to announce an extended key; Ctrl-@
  // therefore has the extended code 3.
  const Case cases[] = {
      {'\r', keys::kEnter},  // Enter with the tty's CR translation off
      {'\n', keys::kEnter},  // a terminal that sends LF for Enter
      {127, keys::kBackspace},  {8, keys::kBackspace},
      {9, keys::kTab},          {3, Key::character(3)},  // Ctrl-C is a key
      {26, Key::character(26)}, {0, Key::extended(3)},   // Ctrl-@
      {' ', keys::kSpace},      {'~', ch('~')},
  };
  for (const auto& c : cases) {
    Decoder d;
    d.type(c.sent, 0);
    EXPECT_EQ(d.keys_at(0), (std::vector<Key>{c.key})) << static_cast<int>(c.sent);
  }
}

TEST(KeyDecoderTest, CharactersOutsideAsciiArriveAsCodePage437OrNotAtAll) {
  Decoder d;
  // Six characters go in and four keys come out; the refused ones leave no gap or substitute.
  d.type(U"é╔ü€ñβ", 0);
  // The euro sign and beta are not in code page 437 and are refused quietly.
  EXPECT_EQ(d.keys_at(0), (std::vector<Key>{Key::character(130), Key::character(201),
                                            Key::character(129), Key::character(164)}));
}

TEST(KeyDecoderTest, RawEscapeSequencesTheLibraryLeftUndecoded) {
  struct Case {
    std::u32string sent;
    std::vector<Key> keys;
  };
  // Terminals differ in what they send, so Home alone has three forms here. A modifier is ignored:
  // in "[1;5D" the 5 means Ctrl, yet plain Left arrives. The keys are expected at the instant of
  // typing, so a finished sequence does not wait for the window to pass.
  const Case cases[] = {
      {U"\x1b[1~", {keys::kHome}},
      {U"\x1b[4~", {keys::kEnd}},
      {U"\x1b[7~", {keys::kHome}},
      {U"\x1b[8~", {keys::kEnd}},
      {U"\x1bOH", {keys::kHome}},
      {U"\x1b[F", {keys::kEnd}},
      {U"\x1b[2~", {keys::kIns}},
      {U"\x1b[3~", {keys::kDel}},
      {U"\x1b[5~", {keys::kPgUp}},
      {U"\x1b[6~", {keys::kPgDn}},
      {U"\x1b[A", {keys::kUp}},
      {U"\x1bOD", {keys::kLeft}},
      {U"\x1b[1;5D", {keys::kLeft}},
      {U"\x1bOP", {Key::extended(59)}},
      {U"\x1b[1;2P", {Key::extended(59)}},
      {U"\x1b[15~", {Key::extended(63)}},
      {U"\x1b[21~", {Key::extended(68)}},
      {U"\x1b[23~", {Key::extended(133)}},
      {U"\x1b[24~", {Key::extended(134)}},
      {U"\x1bOM", {keys::kEnter}},
      {U"\x1b[Z", {Key::extended(15)}},
      // Sequences for keys the PC lacks are dropped, and what follows is typed.
      {U"\x1b[200~x", {ch('x')}},
      {U"\x1b[1;5Xy", {ch('y')}},
  };
  for (const auto& c : cases) {
    Decoder d;
    d.type(c.sent, 0);
    // The message leaves out the leading Esc, which would upset the terminal that shows it.
    EXPECT_EQ(d.keys_at(0), c.keys) << std::string(c.sent.begin() + 1, c.sent.end());
  }
}

// A parameter with more digits than any key's, or a sequence longer than any key's, names no key
// (4294967299 must not wrap round to 3, the Del key's number); what follows is typed.
TEST(KeyDecoderTest, OverlongSequencesAreNoKey) {
  // "00003" has the value 3 but too many digits, so length alone rules it out. The run of
  // semicolons tests the length of the sequence with no long number in it.
  const std::u32string overlong_sequence = U"\x1b[" + std::u32string(100000, U'1') + U";5~";
  for (const std::u32string& sent :
       {std::u32string(U"\x1b[4294967299~"), std::u32string(U"\x1b[00003~"), overlong_sequence,
        U"\x1b[" + std::u32string(20, U';') + U"3~"}) {
    Decoder d;
    // The x and the proper Del sequence show that the decoder swallowed the overlong one up to its
    // end and then started afresh.
    d.type(sent, 0).type('x', 1).type(U"\x1b[3~", 2);
    EXPECT_EQ(d.keys_at(2), (std::vector<Key>{ch('x'), keys::kDel})) << sent.size();
  }
}

TEST(KeyDecoderTest, EscWithBracketOrOAloneIsNotASequence) {
  Decoder d;
  d.type(27, 0).type('O', 1);
  // O may begin a sequence such as "OH", so Alt-O cannot be given at once as Alt-H is. The O
  // starts the wait again, and the key comes at 1 + 50 = 51.
  EXPECT_TRUE(d.keys_at(50).empty());
  EXPECT_EQ(d.keys_at(51), (std::vector<Key>{Key::extended(24)}));  // Alt-O
  d.type(27, 100).type('[', 101);
  // The bracket has no Alt form, so after its wait, 101 + 50, the two characters come out as
  // separate keys.
  EXPECT_EQ(d.keys_at(151), (std::vector<Key>{keys::kEsc, ch('[')}));
}

TEST(KeyDecoderTest, KeysKeepTheirOrderAndClearForgetsThem) {
  Decoder d;
  d.type('a', 0).press(keys::kDel, 1).type(27, 2).type('x', 3).type('b', 4);
  EXPECT_EQ(d.keys_at(4), (std::vector<Key>{ch('a'), keys::kDel, Key::extended(45), ch('b')}));
  d.type('c', 10).type(27, 11);
  // Clearing drops both the finished c and the held Esc, which would otherwise have arrived at 61.
  d.decoder().clear();
  EXPECT_TRUE(d.keys_at(100).empty());
}

}  // namespace
}  // namespace app::terminal
