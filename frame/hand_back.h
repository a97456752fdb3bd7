// Handing control back to the menu program, every program's last step.
#pragma once

#include <string>
#include <string_view>

#include "machine/machine.h"

namespace frame {

// Writes the program's exit box, a screen command sent with the cursor at row 1, column 1, so
// that it is on the display when control passes. The program then chains to the menu program.
void write_exit_box(machine::Machine& machine, std::string_view exit_box);

// The name every program chains to when it hands the common block back.
inline std::string chain_target() {
  return std::string(machine::kMenuProgram);
}

}  // namespace frame
