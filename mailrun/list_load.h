// The mailing-list load: the file chooser's drive check, listing and name prompt, then the
// reading of the chosen list into the tables.
#pragma once

#include "frame/chooser.h"
#include "mailrun/state.h"

namespace mailrun {

// Runs the load from its first step, or from the data path line and the listing after an error
// report; returns where MAILRUN goes on once a list has been read completely. "Q" or "q" as
// the name leaves MAILRUN by the normal exit.
Place load_mailing_list(Mailrun& program, frame::ChooserStart start);

// After a failed drive check: Enter tries the load again, End leaves MAILRUN; other keys do
// nothing.
Place load_retry_prompt(Mailrun& program);

}  // namespace mailrun
