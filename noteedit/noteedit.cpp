/*
 * Runs the message editor as a loop over places: step calls the routine for the current place, and
 * that routine returns the place to go to next. The routines share one Noteedit object, which
 * lives for a single run. The loop begins at the message menu and ends at kDone, after which run
 * returns the chain target.
 */
#include "noteedit/noteedit.h"

#include "frame/hand_back.h"
#include "frame/program.h"
#include "frame/recovery.h"
#include "noteedit/message_entry.h"
#include "noteedit/message_file.h"
#include "noteedit/message_menu.h"
#include "noteedit/places.h"
#include "noteedit/state.h"

namespace noteedit {
namespace {

frame::RecoveryPlaces recovery_places() {
  frame::RecoveryPlaces places;
  places.main_screen = static_cast<int>(Place::kMessageMenu);
  places.load_routine = static_cast<int>(Place::kLoad);
  places.save_routine = static_cast<int>(Place::kSave);
  return places;
}

Place step(Noteedit& program, Place place) {
  switch (place) {
    case Place::kMessageMenu:
      return message_menu(program);
    case Place::kMessageEntry:
      return message_entry(program);
    case Place::kEntryLine:
      return enter_lines(program);
    case Place::kConfirmation:
      return confirmation(program);
    case Place::kLoad:
      return load_message(program);
    case Place::kSave:
      return save_message(program);
    case Place::kHandBack:
      return hand_back(program);
    case Place::kDone:
      break;
  }
  // kDone has no routine and maps to itself.
  return Place::kDone;
}

}  // namespace

std::string run(machine::Machine& machine) {
  // No handler is active until the first load or save.
  frame::Recovery recovery(machine, frame::ProgramKind::kNoteedit, recovery_places());
  // Declared after recovery because it keeps a reference to it; current_line starts unset.
  Noteedit program{machine, recovery, std::nullopt};
  start_up(program);
  frame::run_places(Place::kMessageMenu, Place::kDone,
                    [&program](Place place) { return step(program, place); });
  return frame::chain_target();
}

}  // namespace noteedit
