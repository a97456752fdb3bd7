#include "bench/terminal_feed.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "app/headless.h"
#include "app/key_script.h"
#include "app/programs.h"
#include "app/terminal/curses_screen.h"
#include "app/terminal/screen_renderer.h"
#include "machine/machine.h"
#include "machine/printer.h"

namespace qs_bench {
namespace {

// Counts what the terminal side receives, until the pseudo-terminal closes. A mark written
// behind the drawing tells when everything before it has arrived, on a loaded machine too.
class ByteCounter {
 public:
  ByteCounter(int master, int slave)
      : master_(master), slave_(slave), reader_([this] { read(); }) {}
  ~ByteCounter() {
    stop_ = true;
    reader_.join();
  }
  // The bytes received up to now, marks not counted.
  long settled() {
    std::unique_lock lock(mutex_);
    const int wanted = marks_ + 1;
    lock.unlock();
    for (std::string_view left = kMark; !left.empty();) {
      const ssize_t n = ::write(slave_, left.data(), left.size());
      if (n <= 0) throw std::runtime_error("the pseudo-terminal takes no mark");
      left.remove_prefix(static_cast<std::size_t>(n));
    }
    lock.lock();
    arrived_.wait(lock, [&] { return marks_ >= wanted; });
    return count_;
  }

 private:
  static constexpr std::string_view kMark = "\x01<qs-feed-mark>\x01";

  void read() {
    char buffer[4096];
    std::string tail;  // bytes that may begin a mark
    while (!stop_) {
      pollfd watched{master_, POLLIN, 0};
      if (poll(&watched, 1, 10) <= 0) continue;
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return;
      tail.append(buffer, static_cast<std::size_t>(n));
      std::lock_guard lock(mutex_);
      for (std::size_t at; (at = tail.find(kMark)) != std::string::npos;) {
        count_ += static_cast<long>(at);
        tail.erase(0, at + kMark.size());
        ++marks_;
      }
      // Keep what could be the start of a mark that is still coming.
      const std::size_t keep = std::min(tail.size(), kMark.size() - 1);
      count_ += static_cast<long>(tail.size() - keep);
      tail.erase(0, tail.size() - keep);
      arrived_.notify_all();
    }
  }

  int master_;
  int slave_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  long count_ = 0;
  int marks_ = 0;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// The script's keys, with the display drawn before each wait as the terminal draws it, and the
// byte count taken when the typing starts and once its last key has been drawn.
class DrawingKeys : public machine::KeySource {
 public:
  DrawingKeys(app::ScriptKeys& keys, app::terminal::ScreenRenderer& renderer, ByteCounter& counter,
              long typing_starts_at, long typing_ends_at)
      : keys_(keys),
        renderer_(renderer),
        counter_(counter),
        starts_(typing_starts_at),
        ends_(typing_ends_at) {}
  machine::Key wait() override {
    renderer_.draw();
    if (waits_ == starts_) at_start_ = counter_.settled();
    if (waits_ == ends_) at_end_ = counter_.settled();
    ++waits_;
    return keys_.wait();
  }
  std::optional<machine::Key> check() override { return keys_.check(); }
  long at_start() const { return at_start_; }
  long at_end() const { return at_end_; }

 private:
  app::ScriptKeys& keys_;
  app::terminal::ScreenRenderer& renderer_;
  ByteCounter& counter_;
  long starts_, ends_;
  long waits_ = 0;
  long at_start_ = 0, at_end_ = 0;
};

}  // namespace

TypingBytes feed_typing_session(const std::string& term, const std::string& text) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("no pseudo-terminal");
  setenv("TERM", term.c_str(), 1);
  std::FILE* out = fdopen(dup(slave), "w");
  std::FILE* in = fdopen(dup(slave), "r");
  TypingBytes result;
  {
    ByteCounter counter(master, slave);
    {
      app::terminal::CursesScreen screen(out, in);
      app::terminal::ScreenRenderer renderer(screen.palette(), screen.out_fd());
      // The message menu's first item, Enter: the entry; then the text, a key a character.
      std::vector<app::ScriptKey> script;
      machine::InputError error;
      app::parse_key_script("<Enter>", script, error);
      for (const char c : text) {
        app::ScriptKey key;
        key.key = machine::Key::character(static_cast<unsigned char>(c));
        script.push_back(key);
      }
      const long typed = static_cast<long>(text.size());
      app::ScriptKeys keys(std::move(script));
      // Wait 0 is the menu, wait 1 the first field; the wait after the last key ends it.
      DrawingKeys drawing(keys, renderer, counter, 1, 1 + typed);
      app::VirtualClock clock;
      app::SilentBell bell;
      machine::DiscardSink printer;
      machine::Machine machine({drawing, clock, bell, printer});
      renderer.show(machine.display());
      machine::run_programs(machine, app::linked_programs(), "NOTEEDIT");
      result.characters = typed;
      result.first_screen = drawing.at_start();
      result.bytes = drawing.at_end() - drawing.at_start();
    }
  }
  std::fclose(out);
  std::fclose(in);
  close(slave);
  close(master);
  return result;
}

}  // namespace qs_bench
