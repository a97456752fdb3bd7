/*
 * Runs the editor as a loop over places: each handler does the work of one place and returns the
 * next, starting at the main screen and ending at kDone. The handlers share one Headedit state, so
 * what a place leaves there, such as the line to enter, is what the next one works from.
 */
#include "headedit/headedit.h"

#include "frame/hand_back.h"
#include "frame/program.h"
#include "frame/recovery.h"
#include "headedit/header_editing.h"
#include "headedit/header_file.h"
#include "headedit/header_parts.h"
#include "headedit/main_screen.h"
#include "headedit/places.h"
#include "headedit/state.h"

namespace headedit {
namespace {

// The return address and the permit stamp share the same two handlers and differ only in the rule
// passed in; only their section ends are separate.
Place step(Headedit& program, Place place) {
  switch (place) {
    case Place::kMainScreen:
      return main_screen(program);
    case Place::kReturnSection:
      return start_section(program, kReturnAddress);
    case Place::kReturnLine:
      return enter_section_line(program, kReturnAddress);
    case Place::kReturnSectionEnd:
      return end_return_address(program);
    case Place::kPermitSection:
      return start_section(program, kPermitStamp);
    case Place::kPermitLine:
      return enter_section_line(program, kPermitStamp);
    case Place::kPermitSectionEnd:
      return end_permit_stamp(program);
    case Place::kQuestion:
      return ask_question(program);
    case Place::kLoad:
      return load_header(program);
    case Place::kSave:
      return save_header(program);
    case Place::kLeave:
      return leave(program);
    case Place::kDone:
      break;
  }
  return Place::kDone;
}

}  // namespace

std::string run(machine::Machine& machine) {
  // The recovery gets its places as plain ints, so these casts must name the same places that step
  // handles. It is built first because the program state takes it.
  frame::Recovery recovery(
      machine, frame::ProgramKind::kHeadedit,
      frame::RecoveryPlaces{.main_screen = static_cast<int>(Place::kMainScreen),
                            .load_routine = static_cast<int>(Place::kLoad),
                            .save_routine = static_cast<int>(Place::kSave)});
  Headedit program{machine, recovery};
  start_up(program);
  frame::run_places(Place::kMainScreen, Place::kDone,
                    [&program](Place place) { return step(program, place); });
  return frame::chain_target();
}

}  // namespace headedit
