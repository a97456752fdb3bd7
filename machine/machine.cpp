#include "machine/machine.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace machine {

Machine::Machine(HostDevices host)
    : display_(),
      screens_(display_, log_),
      console_(display_, screens_, log_, failures_),
      keyboard_(host.keys, log_),
      speaker_(host.clock, host.bell, log_),
      timer_(host.clock, log_),
      dos_(failures_),
      printer_(host.printer, failures_, log_),
      desk_(host.desk) {
  // What the printer holds back goes out before the program looks for a key: the cards printed
  // so far are complete on the printer whenever the user can act.
  // A handler's own prompts leave the printer as the failure left it.
  keyboard_.before_each_read([this] {
    if (!failures_.handling()) printer_.settle();
  });
}

namespace {

std::string upper(std::string_view name) {
  std::string text(name);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// What a program leaves behind when it hands back or the machine stops: its open files, its
// handler, and its print job, which ends here and nowhere else.
void end_program(Machine& machine) {
  machine.dos().close_all();
  machine.failures().set_handler(nullptr);
  machine.printer().end_job();
}

}  // namespace

const ProgramEntry* find_program(const std::vector<ProgramEntry>& programs, std::string_view name) {
  const std::string wanted = upper(name);
  for (const auto& entry : programs)
    if (entry.name == wanted) return &entry;
  return nullptr;
}

RunEnd run_programs(Machine& machine, const std::vector<ProgramEntry>& programs,
                    std::string_view first) {
  const bool package = upper(first) == kMenuProgram;
  std::string next = upper(first);
  try {
    for (;;) {
      const ProgramEntry* entry = find_program(programs, next);
      if (entry == nullptr) return RunEnd::kLeft;
      machine.log().add("start " + std::string(entry->name));
      machine.printer().set_program(entry->name);
      const std::string target = entry->main(machine);
      // Whatever the program left open goes with it; the next program starts with no handler.
      end_program(machine);
      if (target.empty()) return RunEnd::kLeft;  // the user left the package
      machine.log().add("chain " + target);
      if (!package) return RunEnd::kChained;
      next = upper(target);
    }
  } catch (const Halt& halt) {
    end_program(machine);
    return halt.reason == Halt::Reason::kKeysExhausted ? RunEnd::kKeysExhausted : RunEnd::kSignal;
  }
}

}  // namespace machine
