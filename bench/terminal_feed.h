// A typing session fed to the terminal renderer on a pseudo-terminal of 80x25: the bytes the
// renderer sends for each typed character of NOTEEDIT's message entry, as a terminal gets them.
#pragma once

#include <string>

namespace qs_bench {

struct TypingBytes {
  long characters = 0;    // characters typed into the field
  long bytes = 0;         // bytes sent to the terminal while they were typed and shown
  long first_screen = 0;  // bytes of the drawing up to the first typed character
  double per_character() const {
    return characters > 0 ? static_cast<double>(bytes) / static_cast<double>(characters) : 0;
  }
};

// Starts NOTEEDIT, opens its message entry and types `text` into line 1 (and on into the
// following lines, Enter taking each line), drawing the display after every key as the terminal
// front end does when a program waits. `term` is the terminal type the renderer draws for.
TypingBytes feed_typing_session(const std::string& term, const std::string& text);

}  // namespace qs_bench
