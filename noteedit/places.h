// The places of NOTEEDIT that its routines and error recovery continue at.
#pragma once

namespace noteedit {

enum class Place {
  kMessageMenu,   // the message menu, drawn afresh with item 1 highlighted
  kMessageEntry,  // the message entry from its first step: screen drawn afresh, line 1 on
  kEntryLine,     // the entry of the current message line and the lines after it
  kConfirmation,  // the question whether the entered lines are correct
  kLoad,          // the message load, from its first step
  kSave,          // the message save, from its first step
  kHandBack,      // the exit box, then the chain to MAILER
  kDone,
};

}  // namespace noteedit
