// The message confirmation: the thirteen message lines shown before printing, to go on with the
// message, go on without it, or give up.
#pragma once

#include "mailrun/state.h"

namespace mailrun {

// Returns when the user goes on: "Y" or "y" with the message, Delete without it (the
// omit-message marker). End gives up: MAILRUN leaves by the End exit.
void message_confirmation(Mailrun& program);

}  // namespace mailrun
