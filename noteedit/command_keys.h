// NOTEEDIT's command keys: they end a field entry at a message line or at a file-name prompt,
// and the program acts at once, on the screen as it stands.
#pragma once

#include "machine/key.h"
#include "noteedit/places.h"
#include "noteedit/state.h"

namespace noteedit {

// The field whose entry the command key ended: a message line, or the file-name field of the
// load or save screen. Home and Alt-H write their dots on its row, as long as it is.
struct EndedField {
  int row;
  int length;
};

// Carries out the command key's action and returns the place the program goes on at.
Place act_on_command_key(Noteedit& program, machine::Key key, EndedField field);

}  // namespace noteedit
