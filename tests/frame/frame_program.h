// A small program of the tests' own, built on the program frame as the three programs are: named
// places run by run_places, one Recovery for the run, routines given by each test.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/program.h"
#include "frame/recovery.h"
#include "machine/machine.h"
#include "tests/support/harness.h"

namespace frame_test {

enum class Place {
  kStart,
  kMainScreen,
  kLoadRoutine,
  kSaveRoutine,
  kNormalExit,
  kListLoad,
  kLoadRetry,
  kRestartPoint,
  kSelectionScreen,
  kDone,
};

inline const char* name_of(Place place) {
  static const char* const kNames[] = {
      "start",     "main screen", "load routine",  "save routine",     "normal exit",
      "list load", "load retry",  "restart point", "selection screen", "done",
  };
  return kNames[static_cast<int>(place)];
}

inline frame::RecoveryPlaces all_places() {
  frame::RecoveryPlaces places;
  places.main_screen = static_cast<int>(Place::kMainScreen);
  places.load_routine = static_cast<int>(Place::kLoadRoutine);
  places.save_routine = static_cast<int>(Place::kSaveRoutine);
  places.normal_exit = static_cast<int>(Place::kNormalExit);
  places.list_load = static_cast<int>(Place::kListLoad);
  places.load_retry = static_cast<int>(Place::kLoadRetry);
  places.restart_point = static_cast<int>(Place::kRestartPoint);
  places.selection_screen = static_cast<int>(Place::kSelectionScreen);
  return places;
}

// The program starts at kStart. A place without a routine ends the program there, so a test
// sees where a continuation went by the last place visited.
class FrameProgram {
 public:
  using Routine = std::function<Place(machine::Machine&, frame::Recovery&)>;

  explicit FrameProgram(frame::ProgramKind kind) : kind_(kind) {}

  FrameProgram& at(Place place, Routine routine) {
    routines_[place] = std::move(routine);
    return *this;
  }

  // The places in the order they ran, and the files open as each began.
  std::vector<Place> visited;
  std::vector<int> open_files;
  // A file kept open across routines, as program-wide state: unwinding to a place does not close
  // it, only error recovery does. Dropped when the program ends.
  machine::DosFile held;

  std::vector<std::string> visited_names() const {
    std::vector<std::string> names;
    for (Place place : visited) names.emplace_back(name_of(place));
    return names;
  }

  machine::ProgramEntry entry() {
    return {"FRAMETST", [this](machine::Machine& machine) {
              struct DropHeld {
                machine::DosFile& file;
                ~DropHeld() { file = machine::DosFile(); }
              } drop{held};
              frame::Recovery recovery(machine, kind_, all_places());
              frame::run_places(Place::kStart, Place::kDone, [&](Place place) {
                visited.push_back(place);
                open_files.push_back(machine.dos().open_file_count());
                const auto routine = routines_.find(place);
                return routine == routines_.end() ? Place::kDone
                                                  : routine->second(machine, recovery);
              });
              return std::string("MAILER");
            }};
  }

  // Runs the program with the keys; the request's other fields as given.
  qs_test::RunResult run(qs_test::RunRequest request) {
    request.program = "FRAMETST";
    request.extra_programs.push_back(entry());
    return qs_test::run(request);
  }

 private:
  frame::ProgramKind kind_;
  std::map<Place, Routine> routines_;
};

inline qs_test::RunRequest with_keys(std::string keys) {
  qs_test::RunRequest request;
  request.keys = std::move(keys);
  request.block[1] = "C";
  return request;
}

// The screen commands the program sent; one the manager could not carry out is kept with its
// mark, so that a check of the commands also fails on a screen missing from the library.
inline std::vector<std::string> commands_sent(const qs_test::RunResult& result) {
  std::vector<std::string> commands;
  for (const std::string& line : result.log) {
    if (line.starts_with("cmd ")) commands.push_back(line.substr(4));
    if (line.starts_with("cmd-ignored ")) commands.push_back("ignored " + line.substr(12));
  }
  return commands;
}

// Whether the lines appear in the log in this order (others may stand between them).
inline bool logged_in_order(const qs_test::RunResult& result,
                            const std::vector<std::string>& lines) {
  std::size_t next = 0;
  for (const std::string& line : result.log) {
    if (next < lines.size() && line == lines[next]) ++next;
  }
  return next == lines.size();
}

// The two-character cell code of the event log: "E0" is yellow on black.
inline std::string cell_code(machine::Colour colour) {
  return {machine::kForegroundDigits[colour.fg], machine::kBackgroundDigits[colour.bg]};
}

inline machine::Colour colour(int fg, int bg) {
  return machine::Colour{static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
}

}  // namespace frame_test
