// The terminal in the modes the package needs, for as long as the object lives: raw keys (Ctrl-C
// a key like any other), no echo, CR kept apart from LF, decoded keypad, a short Esc delay, a UTF-8
// character type and the colour pairs of the chosen palette.
#pragma once

#include <termios.h>

#include <string>

#include "app/terminal/colour_pairs.h"

namespace app::terminal {

class CursesScreen {
 public:
  // Throws std::runtime_error when standard input and output are not a usable terminal.
  CursesScreen();
  // Gives the terminal back as it was.
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  Palette palette() const { return palette_; }
  // The tty modes found at start.
  const termios& saved_modes() const { return saved_modes_; }
  // The bytes that reset the terminal's attributes, cursor, keypad and screen, for a crash.
  const std::string& reset_bytes() const { return reset_bytes_; }

 private:
  termios saved_modes_{};
  std::string saved_ctype_;
  std::string reset_bytes_;
  Palette palette_ = Palette::kMonochrome;
};

}  // namespace app::terminal
