/*
 * Sends the caller's exit box command from the top left corner.
 */
#include "frame/hand_back.h"

namespace frame {

void write_exit_box(machine::Machine& machine, std::string_view exit_box) {
  machine.console().locate(1, 1);
  machine.console().command(exit_box);
}

}  // namespace frame
