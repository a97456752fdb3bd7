// Screen commands: the screen manager carries out or ignores any text, logging which, and an
// ignored command changes nothing on the display.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "machine/display.h"
#include "machine/event_log.h"
#include "machine/screen_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Commands are separated by newlines, so that saves and restores meet earlier drawings.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  machine::Display display;
  machine::EventLog log;
  log.enable();
  machine::ScreenManager screens(display, log);
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view command = text.substr(0, end);
    const machine::Grid before = display.grid();
    const bool done = screens.execute(command);
    if (log.lines().empty()) std::abort();
    const std::string& logged = log.lines().back();
    if (logged.rfind(done ? "cmd " : "cmd-ignored ", 0) != 0) std::abort();
    if (!done && !(display.grid() == before)) std::abort();
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return 0;
}
