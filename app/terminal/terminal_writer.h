// The bytes that draw on the terminal, from its terminfo description: the cursor placed, the
// colours and attributes set, text written. It remembers what the terminal was last told, across
// drawings, so that a colour already in force or a cursor already in place costs nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app::terminal {

// How text is drawn: terminal colours (-1 the terminal's own) and attributes.
struct Pen {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  constexpr bool operator==(const Pen&) const = default;
};

class TerminalWriter {
 public:
  // Writes to the descriptor, with the capabilities of the terminal set up last (newterm).
  explicit TerminalWriter(int fd);

  // The whole terminal cleared in its own colours; the cursor at the top left.
  void clear();
  // Row and column from 0.
  void move(int row, int column);
  void pen(const Pen& pen);
  // Text of `cells` cells at the cursor, in the pen in force.
  void text(std::string_view utf8, int cells = 1);
  // Back to the terminal's own colours and attributes, as a user's shell expects them.
  void plain();
  // Sends what was written since the last flush.
  void flush();

  // Whether writing the bottom right cell would scroll the terminal.
  bool bottom_right_scrolls() const { return bottom_right_scrolls_; }

 private:
  void put(const char* capability);
  void reset();

  int fd_;
  std::string pending_;
  std::optional<Pen> pen_;      // none: not known
  int row_ = -1, column_ = -1;  // -1: not known
  bool bottom_right_scrolls_ = false;
  const char* cup_;
  const char* hpa_;
  const char* sgr0_;
  const char* setaf_;
  const char* setab_;
  const char* bold_;
  const char* blink_;
  const char* rev_;
  const char* clear_;
};

}  // namespace app::terminal
