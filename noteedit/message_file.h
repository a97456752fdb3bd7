// The message file NAME.MSS: the count line " 1 " and the thirteen message lines. Loaded and
// saved through the file chooser's NOTEEDIT instances.
#pragma once

#include "noteedit/places.h"
#include "noteedit/state.h"

namespace noteedit {

// Replaces the message with the chosen file's lines once all of them are read.
Place load_message(Noteedit& program);

// Writes the message to the chosen file; an existing file of that name is replaced, but only
// once the new contents are completely written.
Place save_message(Noteedit& program);

}  // namespace noteedit
