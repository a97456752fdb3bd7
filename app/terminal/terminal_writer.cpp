#include "app/terminal/terminal_writer.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>

namespace app::terminal {
namespace {

// The capability, or nullptr where the terminal has none.
const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// tputs hands the bytes over one at a time to a plain function.
thread_local std::string* g_collecting = nullptr;

int collect(int byte) {
  g_collecting->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

TerminalWriter::TerminalWriter(int fd)
    : fd_(fd),
      cup_(capability("cup")),
      hpa_(capability("hpa")),
      sgr0_(capability("sgr0")),
      setaf_(capability("setaf")),
      setab_(capability("setab")),
      bold_(capability("bold")),
      blink_(capability("blink")),
      rev_(capability("rev")),
      clear_(capability("clear")) {
  bottom_right_scrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
}

void TerminalWriter::put(const char* sequence) {
  if (sequence == nullptr) return;
  g_collecting = &pending_;
  tputs(sequence, 1, collect);
  g_collecting = nullptr;
}

void TerminalWriter::reset() {
  put(sgr0_);
  pen_ = Pen{};
}

void TerminalWriter::clear() {
  reset();
  put(clear_);
  row_ = 0;
  column_ = 0;
}

void TerminalWriter::move(int row, int column) {
  if (row == row_ && column == column_) return;
  if (row == row_ && hpa_ != nullptr)
    put(tiparm(hpa_, column));
  else if (cup_ != nullptr)
    put(tiparm(cup_, row, column));
  row_ = row;
  column_ = column;
}

void TerminalWriter::pen(const Pen& wanted) {
  if (pen_ == wanted) return;
  // An attribute goes off, or a colour goes back to the terminal's own, only by a reset.
  const bool reset_needed = !pen_ || (pen_->bold && !wanted.bold) ||
                            (pen_->blink && !wanted.blink) || (pen_->reverse && !wanted.reverse) ||
                            (wanted.fg < 0 && pen_->fg >= 0) || (wanted.bg < 0 && pen_->bg >= 0);
  if (reset_needed) reset();
  Pen& now = *pen_;
  if (wanted.bold && !now.bold) put(bold_);
  if (wanted.blink && !now.blink) put(blink_);
  if (wanted.reverse && !now.reverse) put(rev_);
  if (wanted.fg >= 0 && wanted.fg != now.fg && setaf_ != nullptr) put(tiparm(setaf_, wanted.fg));
  if (wanted.bg >= 0 && wanted.bg != now.bg && setab_ != nullptr) put(tiparm(setab_, wanted.bg));
  now = wanted;
}

void TerminalWriter::text(std::string_view utf8, int cells) {
  pending_ += utf8;
  if (column_ < 0) return;
  column_ += cells;
  // At the right edge the terminal may or may not have moved on to the next line.
  if (column_ >= COLS) row_ = column_ = -1;
}

void TerminalWriter::plain() {
  if (pen_ != Pen{}) reset();
}

void TerminalWriter::flush() {
  std::string_view left = pending_;
  while (!left.empty()) {
    const ssize_t count = ::write(fd_, left.data(), left.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // the terminal is gone; the run ends on its hang-up
    left.remove_prefix(static_cast<std::size_t>(count));
  }
  pending_.clear();
}

}  // namespace app::terminal
