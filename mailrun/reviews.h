// The reviews before printing: the return address (common-block slots 3 to 8) and the stamp text
// (the working stamp lines), each kept, typed again or dropped.
#pragma once

#include "mailrun/state.h"

namespace mailrun {

// Returns when the user keeps the return address (key 1) or drops it (key 3, which runs the
// stamp review and ends with it).
void return_address_review(Mailrun& program);

// The working stamp lines become the default stamp text.
void set_default_stamp(Mailrun& program);

// Returns when the user keeps the stamp (key 1 or "Y" after editing) or drops it (key 3).
void stamp_review(Mailrun& program);

}  // namespace mailrun
