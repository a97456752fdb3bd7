/*
 * Turns a job selector into a fixed list of steps and runs them in order. run_job_steps keeps its
 * position in program.next_step, so a step can hand control to another place, such as the list
 * load, and the job goes on with the following step when control comes back to kJobSteps.
 * restart_point winds that position back to the first step, and both exits draw a box and end in
 * kDone.
 */
#include "mailrun/jobs.h"
#include "mailrun/screen_text.h"

#include <algorithm>
#include <array>

#include "frame/hand_back.h"
#include "frame/rules.h"
#include "frame/slots.h"
#include "mailrun/card_faces.h"
#include "mailrun/card_layout.h"
#include "mailrun/key_check.h"
#include "mailrun/message_confirmation.h"
#include "mailrun/reviews.h"
#include "mailrun/state.h"

namespace mailrun {
namespace {

using S = Step;

constexpr std::string_view kNormalExitBox = "~X:S=006,(1,1),(6,51),(12,15)/";
constexpr std::string_view kEndExitBox = "~X:S=006,(1,1),(6,51),(12,22)/";

// The order within a job matters: copies_prompt reads the count that copies_loop uses and saves
// the display that kRestorePrintingDisplay brings back. In job 5 the stamp review comes before the
// stamp preparation, which works out the columns from the stamp lines as they then stand.
const std::array<Job, 6> kJobs{{
    {"1",
     "     PRINTING TOTAL MAILER",
     CardFace::kNone,
     {S::kMessageConfirmation, S::kReturnAddressReview, S::kStampReview, S::kListLoad,
      S::kSelectionScreen}},
    {"2",
     "   PRINTING MODIFIED MAILER",
     CardFace::kNone,
     {S::kMessageConfirmation, S::kReturnAddressReview, S::kSetNoStampMarker, S::kListLoad,
      S::kSelectionScreen}},
    {"3",
     "       PRINTING RETURN ADDRESS AND MESSAGE",
     CardFace::kAddressAndMessage,
     {S::kCopiesPrompt, S::kMessageConfirmation, S::kReturnAddressReview,
      S::kRestorePrintingDisplay, S::kCopiesLoop}},
    {"4",
     "     MERGING ADDRESSES ONLY",
     CardFace::kNone,
     {S::kListLoad, S::kSetAddressesOnlyMarker, S::kSelectionScreen}},
    {"5",
     "             PRINTING STAMP IMAGE ONLY",
     CardFace::kStampOnly,
     {S::kCopiesPrompt, S::kStampReview, S::kStampPreparation, S::kRestorePrintingDisplay,
      S::kCopiesLoop}},
    {"6",
     "            PRINTING MAILER MESSAGE ONLY",
     CardFace::kMessageOnly,
     {S::kCopiesPrompt, S::kMessageConfirmation, S::kRestorePrintingDisplay, S::kCopiesLoop}},
}};

// Carries out one step; a step that goes on elsewhere than the next step names the place.
std::optional<Place> run_step(Mailrun& program, Step step) {
  // There is no default: a step without a case here would end in nullopt and be passed over
  // silently.
  switch (step) {
    case Step::kMessageConfirmation:
      message_confirmation(program);
      break;
    case Step::kReturnAddressReview:
      return_address_review(program);
      break;
    case Step::kStampReview:
      stamp_review(program);
      break;
    case Step::kSetNoStampMarker:
      program.no_stamp_marker = marker::kNoStamp;
      break;
    case Step::kListLoad:
      program.after_list_load = Place::kJobSteps;
      return Place::kListLoad;
    case Step::kSetAddressesOnlyMarker:
      program.addresses_only_marker = marker::kAddressesOnly;
      break;
    case Step::kSelectionScreen:
      return Place::kSelectionScreen;
    case Step::kCopiesPrompt:
      copies_prompt(program);
      break;
    case Step::kStampPreparation:
      stamp_preparation(program);
      break;
    case Step::kRestorePrintingDisplay:
      program.machine.console().command(kRestorePrintingDisplay);
      break;
    case Step::kCopiesLoop:
      copies_loop(program);
      break;
  }
  return std::nullopt;
}

}  // namespace

// The selector must match exactly; nullptr means no such job. The pointer leads into kJobs, so the
// caller does not own it.
const Job* job_for(std::string_view selector) {
  const auto found = std::find_if(kJobs.begin(), kJobs.end(),
                                  [selector](const Job& job) { return job.selector == selector; });
  return found == kJobs.end() ? nullptr : &*found;
}

void start_up(Mailrun& program) {
  set_default_stamp(program);
  program.stamp_source_toggle = toggle::kPermitNext;
  program.drive_text = frame::drive_text(program.machine.block());
  program.directory_prefix = frame::directory_prefix(program.machine.block());
  // The addresses-only card is printed without a width of its own, because print_list_card returns
  // before it widens the line, so it relies on this one.
  program.machine.printer().set_width(kNormalPrinterWidth);
}

// When a job of five steps has run, next_step is 5; without the reset run_job_steps would go
// straight to the normal exit.
Place restart_point(Mailrun& program) {
  clear_print_keys(program);
  program.next_step = 0;
  return Place::kJobSteps;
}

Place run_job_steps(Mailrun& program) {
  // No job has the selector: no step runs, and the block goes back as it came.
  if (program.job == nullptr) return Place::kNormalExit;
  const std::vector<Step>& steps = program.job->steps;
  while (program.next_step < steps.size()) {
    // next_step moves on before the step runs: in job 4 the list load at index 0 leaves with
    // next_step at 1, so the job comes back to the addresses-only marker instead of loading the
    // list again.
    const Step step = steps[program.next_step++];
    if (const std::optional<Place> next = run_step(program, step)) return *next;
  }
  return Place::kNormalExit;
}

Place normal_exit(Mailrun& program) {
  frame::write_exit_box(program.machine, kNormalExitBox);
  return Place::kDone;
}

Place end_exit(Mailrun& program) {
  frame::write_exit_box(program.machine, kEndExitBox);
  return Place::kDone;
}

}  // namespace mailrun
