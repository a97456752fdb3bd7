// MAILRUN's six jobs: the job table, chosen by the job selector, and the dispatch of its steps.
#pragma once

#include <string_view>
#include <vector>

#include "mailrun/places.h"

namespace mailrun {

struct Mailrun;

enum class Step {
  kMessageConfirmation,
  kReturnAddressReview,
  kStampReview,
  kSetNoStampMarker,
  kListLoad,
  kSetAddressesOnlyMarker,
  kSelectionScreen,
  kCopiesPrompt,
  kStampPreparation,
  kRestorePrintingDisplay,
  kCopiesLoop,
};

// The card face a card-face job prints, or none for a list job.
enum class CardFace { kNone, kAddressAndMessage, kStampOnly, kMessageOnly };

struct Job {
  std::string_view selector;
  // The line the job shows: on the printing screen (list jobs) or the copies prompt.
  std::string_view title;
  CardFace face;
  std::vector<Step> steps;
};

// The job of the selector, compared exactly; nullptr when no job has that selector.
const Job* job_for(std::string_view selector);

// Start-up: the working stamp lines, the stamp source toggle, the drive text and the directory
// prefix, and the printer at its normal width.
void start_up(Mailrun& program);
// The restart point: clears both print key buffers and dispatches the job from its first step.
Place restart_point(Mailrun& program);
// Runs the job's steps from the next one on; a step that leads elsewhere names the place.
// After the last step, the normal exit.
Place run_job_steps(Mailrun& program);
// The two exits: the exit box, then the chain to MAILER.
Place normal_exit(Mailrun& program);
Place end_exit(Mailrun& program);

}  // namespace mailrun
