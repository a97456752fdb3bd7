// MAILER, the package's menu program: it fills the common block, starts MAILRUN with a job,
// HEADEDIT or NOTEEDIT, and takes the user out of the package.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "machine/machine.h"

namespace mailer {

// Whether a program of that name is linked into the machine.
using IsLinked = std::function<bool(std::string_view)>;

// Runs the menu until the user picks a program (returns its name) or leaves (returns "").
std::string run(machine::Machine& machine, const IsLinked& is_linked);

}  // namespace mailer
