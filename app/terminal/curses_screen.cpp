#include "app/terminal/curses_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace app::terminal {
namespace {

// Sequences that terminfo entries often leave out although terminals (and tmux) send them.
constexpr std::pair<const char*, int> kExtraSequences[] = {
    {"\033[1~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[7~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[F", KEY_END},
    {"\033OF", KEY_END},   {"\033[8~", KEY_END}, {"\033OM", KEY_ENTER},
};

SCREEN* g_screen = nullptr;  // for the exit handler

void end_at_exit() {
  if (g_screen != nullptr && !isendwin()) endwin();
}

// The character type must be UTF-8 for the glyphs to reach the terminal; only LC_CTYPE is
// touched, so that number formatting stays the C locale's.
void use_utf8_characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

Palette set_up_colours() {
  if (has_colors()) start_color();
  const Palette palette = choose_palette(has_colors(), COLORS, COLOR_PAIRS);
  const PaletteSetup setup = palette_setup(palette);
  if (setup.pair_zero) assume_default_colors(setup.pair_zero->fg, setup.pair_zero->bg);
  for (const auto& pair : setup.pairs)
    init_pair(static_cast<short>(pair.pair), static_cast<short>(pair.fg),
              static_cast<short>(pair.bg));
  return palette;
}

// Every screen is drawn by placing the cursor: a terminal type that cannot (dumb, generic or
// hard-copy terminals), or one with no description here, is refused before the screen is
// touched. Without any terminal descriptions at all, newterm refuses every type.
void refuse_terminal_without_cursor_placement(int out_fd) {
  int status = 0;
  std::string why;
  if (setupterm(nullptr, out_fd, &status) == OK) {
    const bool places_cursor =
        !capability("cup").empty() && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
    del_curterm(cur_term);
    if (places_cursor) return;
    why = "cannot place the cursor";
  } else if (status == 1) {
    why = "is a hard-copy terminal";
  } else if (status == 0) {
    why = "is not known here, or cannot place the cursor";
  } else {
    return;
  }
  const char* term = std::getenv("TERM");
  throw std::runtime_error(std::string("the terminal type ") +
                           (term != nullptr ? term : "(TERM is not set)") + " " + why +
                           ": QUILLSENDER needs a full-screen terminal of at least 80x25, such as "
                           "TERM=xterm-256color (or use --keys to run without one)");
}

}  // namespace

CursesScreen::CursesScreen(std::FILE* out, std::FILE* in) {
  if (!isatty(fileno(in)) || !isatty(fileno(out)))
    throw std::runtime_error(
        "standard input and output must be a terminal (use --keys to run without one)");
  tcgetattr(fileno(in), &saved_modes_);
  saved_ctype_ = std::setlocale(LC_CTYPE, nullptr);
  use_utf8_characters();

  // Exported sizes would override the window's real size, at start and at every resize.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  try {
    refuse_terminal_without_cursor_placement(fileno(out));
  } catch (...) {
    std::setlocale(LC_CTYPE, saved_ctype_.c_str());
    throw;
  }
  g_screen = newterm(nullptr, out, in);
  if (g_screen == nullptr) {
    std::setlocale(LC_CTYPE, saved_ctype_.c_str());
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type ") +
                             (term != nullptr ? term : "(TERM is not set)"));
  }
  [[maybe_unused]] static const int exit_handler = std::atexit(end_at_exit);  // once a process

  out_fd_ = fileno(out);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keys_ = newpad(1, 1);
  keypad(keys_, TRUE);
  nodelay(keys_, TRUE);
  set_escdelay(25);
  for (const auto& [sequence, code] : kExtraSequences)
    if (key_defined(sequence) == 0) define_key(sequence, code);
  palette_ = set_up_colours();
  reset_bytes_ =
      capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup");
}

CursesScreen::~CursesScreen() {
  delwin(keys_);
  endwin();
  delscreen(g_screen);
  g_screen = nullptr;
  std::setlocale(LC_CTYPE, saved_ctype_.c_str());
}

}  // namespace app::terminal
