// The resident screen manager: carries out screen commands on the display.
#pragma once

#include <array>
#include <string_view>

#include "machine/display.h"
#include "machine/event_log.h"

namespace machine {

class ScreenManager {
 public:
  ScreenManager(Display& display, EventLog& log);

  // Carries out one command: "~X:S=NAME/", "~X:S=NAME,(r1,c1),(r2,c2),(r3,c3)/" (also with "."
  // before the third pair), "~X:B=#n/" or "~X:B+#n/", "~X:S=#n/". Logs "cmd TEXT"; a command
  // that names no library screen, reaches outside the display or is malformed changes nothing
  // and logs "cmd-ignored TEXT". Returns whether it was carried out.
  bool execute(std::string_view command);

 private:
  Display& display_;
  EventLog& log_;
  std::array<Grid, 2> buffers_{};
};

}  // namespace machine
