// The programs linked into the machine, by name.
#pragma once

#include <vector>

#include "machine/machine.h"

namespace app {

const std::vector<machine::ProgramEntry>& linked_programs();

}  // namespace app
