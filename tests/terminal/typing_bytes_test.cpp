// What the terminal is sent while a user types: the character, and the cursor or a colour only
// where they change, whatever drawing came before.
#include <gtest/gtest.h>

#include "bench/terminal_feed.h"

namespace {

TEST(TypingBytes, ACharacterTypedInNoteeditCostsFewBytes) {
  for (const char* term : {"tmux-256color", "xterm-256color", "screen"}) {
    // Line 1 typed in full, Enter, then more on line 2: the line change places the cursor once.
    const auto typed = qs_bench::feed_typing_session(
        term, "DEAR MEMBER, OUR SPRING PLANT SALE IS ON SATURDAY, APRIL 12,\rFROM 9 TO 3");
    EXPECT_EQ(typed.characters, 72) << term;
    EXPECT_GT(typed.first_screen, 2000) << term << ": the entry screen was not drawn";
    // One byte a letter, the cursor placed for the second line, nothing for the colours.
    EXPECT_LE(typed.per_character(), 3.0) << term;
  }
}

}  // namespace
