// The places of MAILRUN that its routines and error recovery continue at.
#pragma once

namespace mailrun {

enum class Place {
  kRestartPoint,     // both print key buffers cleared, the job dispatched from its first step
  kJobSteps,         // the job's steps, from the one that comes next
  kListLoad,         // the mailing-list load from its first step, drive check included
  kListLoadListing,  // the mailing-list load from its data path line and listing
  kLoadRetry,        // the load retry prompt after a failed drive check
  kSelectionScreen,  // the selection screen, drawn afresh
  kNormalExit,       // the exit box, then the chain to MAILER
  kEndExit,          // the exit box of giving up at the message confirmation, then the chain
  kDone,
};

}  // namespace mailrun
