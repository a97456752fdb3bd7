/*
 * Drives the program as a loop over places: each routine does its part and returns the next place,
 * until the done place ends the loop. The routines share one state object, which run owns for the
 * whole visit, and error recovery enters the same loop through the places it is given here.
 */
#include "mailrun/mailrun.h"

#include "frame/hand_back.h"
#include "frame/program.h"
#include "frame/recovery.h"
#include "frame/slots.h"
#include "mailrun/jobs.h"
#include "mailrun/list_load.h"
#include "mailrun/places.h"
#include "mailrun/selection.h"
#include "mailrun/state.h"

namespace mailrun {
namespace {

frame::RecoveryPlaces recovery_places() {
  frame::RecoveryPlaces places;
  places.normal_exit = static_cast<int>(Place::kNormalExit);
  // The listing, not the load's first step, so that listing the files again after a reported
  // failure skips the drive check.
  places.list_load = static_cast<int>(Place::kListLoadListing);
  places.load_retry = static_cast<int>(Place::kLoadRetry);
  places.restart_point = static_cast<int>(Place::kRestartPoint);
  places.selection_screen = static_cast<int>(Place::kSelectionScreen);
  return places;
}

Place step(Mailrun& program, Place place) {
  switch (place) {
    case Place::kRestartPoint:
      return restart_point(program);
    case Place::kJobSteps:
      return run_job_steps(program);
    case Place::kListLoad:
      return load_mailing_list(program, frame::ChooserStart::kFirstStep);
    case Place::kListLoadListing:
      return load_mailing_list(program, frame::ChooserStart::kAfterDriveCheck);
    case Place::kLoadRetry:
      return load_retry_prompt(program);
    case Place::kSelectionScreen:
      return selection_screen(program);
    case Place::kNormalExit:
      return normal_exit(program);
    case Place::kEndExit:
      return end_exit(program);
    case Place::kDone:
      break;
  }
  return Place::kDone;
}

}  // namespace

std::string run(machine::Machine& machine) {
  // No handler is active until the mailing-list load or a print run begins.
  frame::Recovery recovery(machine, frame::ProgramKind::kMailrun, recovery_places());
  Mailrun program{.machine = machine,
                  .recovery = recovery,
                  .job = job_for(machine.block()[frame::slot::kJobSelector])};
  // Outside the loop, so going back to the restart point dispatches the job again without
  // resetting the stamp lines or their toggle.
  start_up(program);
  frame::run_places(Place::kRestartPoint, Place::kDone,
                    [&program](Place place) { return step(program, place); });
  return frame::chain_target();
}

}  // namespace mailrun
