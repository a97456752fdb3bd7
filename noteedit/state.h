// What NOTEEDIT keeps for one program run besides the common block.
#pragma once

#include <optional>

#include "frame/done_line.h"
#include "frame/recovery.h"
#include "machine/machine.h"

namespace noteedit {

struct Noteedit {
  machine::Machine& machine;
  frame::Recovery& recovery;
  // The message line (1 to 13) whose entry started last; kept through loads and saves. Not set
  // before the first message entry of the run.
  std::optional<int> current_line;
  // What the last load or save did, on the message menu that follows, in its free row 19.
  frame::DoneLine done{{19, 7, 72, {14, 1}, {15, 1}}};
};

}  // namespace noteedit
