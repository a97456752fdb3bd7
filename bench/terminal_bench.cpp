// Bytes the terminal gets for each character typed into NOTEEDIT's message entry: the cursor
// placed, the colours set once, the character; at most 22 a character.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/terminal_feed.h"

namespace {

constexpr double kMostBytesPerCharacter = 22;

// Two lines of the message typed in full, as a user types a card.
const std::string kTyping =
    "DEAR MEMBER, OUR SPRING PLANT SALE IS ON SATURDAY, APRIL 12,\r"
    "FROM 9 TO 3 AT THE COMMUNITY HALL. PLEASE BRING A FRIEND.";

void BM_TypingBytes(benchmark::State& state, const char* term) {
  qs_bench::TypingBytes typed;
  for (auto _ : state) typed = qs_bench::feed_typing_session(term, kTyping);
  state.counters["bytes_per_char"] = typed.per_character();
  state.counters["first_screen_bytes"] = static_cast<double>(typed.first_screen);
  if (typed.per_character() > kMostBytesPerCharacter) {
    static std::string why;
    why = std::to_string(typed.per_character()) + " bytes a typed character, more than 22";
    state.SkipWithError(why.c_str());
  }
}
BENCHMARK_CAPTURE(BM_TypingBytes, xterm_256color, "xterm-256color")->Iterations(1);
BENCHMARK_CAPTURE(BM_TypingBytes, tmux_256color, "tmux-256color")->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
