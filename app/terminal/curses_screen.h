// The terminal in the modes the package needs, for as long as the object lives: raw keys (Ctrl-C
// a key like any other), no echo, CR kept apart from LF, decoded keypad, a short Esc delay, a UTF-8
// character type and the palette the terminal offers. The terminal library reads the keys and
// describes the terminal; the screen renderer does all the drawing.
#pragma once

#include <curses.h>
#include <termios.h>

#include <cstdio>
#include <string>

#include "app/terminal/colour_pairs.h"

namespace app::terminal {

class CursesScreen {
 public:
  // Throws std::runtime_error when the streams (standard input and output unless told) are not a
  // usable terminal.
  explicit CursesScreen(std::FILE* out = stdout, std::FILE* in = stdin);
  // Gives the terminal back as it was.
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  Palette palette() const { return palette_; }
  // Where the screen is drawn.
  int out_fd() const { return out_fd_; }
  // Where keys are read: a pad, which the terminal library never draws on its own, so that
  // everything the terminal shows is what the renderer sent.
  WINDOW* keys() const { return keys_; }
  // The tty modes found at start.
  const termios& saved_modes() const { return saved_modes_; }
  // The bytes that reset the terminal's attributes, cursor, keypad and screen, for a crash.
  const std::string& reset_bytes() const { return reset_bytes_; }

 private:
  termios saved_modes_{};
  std::string saved_ctype_;
  std::string reset_bytes_;
  Palette palette_ = Palette::kMonochrome;
  int out_fd_ = -1;
  WINDOW* keys_ = nullptr;
};

}  // namespace app::terminal
