// The file chooser: drive check with the placeholder file, the listing of the data path, the
// file-name prompt and the progress texts, in five instances.
#pragma once

#include <string>

#include "frame/field_entry.h"
#include "frame/recovery.h"
#include "machine/dos.h"
#include "machine/key.h"
#include "machine/machine.h"

namespace frame {

enum class Chooser { kMailrunLoad, kHeadeditLoad, kHeadeditSave, kNoteeditLoad, kNoteeditSave };

enum class ChooserStart {
  kFirstStep,        // the whole instance, drive check included
  kAfterDriveCheck,  // MAILRUN's any-key notice: from the data path line and the listing
};

struct ChooserOutcome {
  enum class Kind {
    kName,        // a file name: open `file` next
    kQuit,        // "Q" or "q"
    kCommandKey,  // a command key of field entry ended the prompt: `key`
  };
  Kind kind = Kind::kQuit;
  std::string name;       // as typed, without extension
  machine::DosPath file;  // the data file: name and the instance's extension in the data path
  machine::Key key;
};

// Runs the instance until it has an answer. An empty answer sounds the tone and runs the
// instance again from its first step; a failed drive check continues where the instance's
// drive-check handler says and does not return.
ChooserOutcome choose_file(machine::Machine& machine, Recovery& recovery, Chooser instance,
                           ChooserStart start = ChooserStart::kFirstStep);

// The empty file the instance's drive check makes in the data path ("INTAL" for a mailing list):
// no file of the user's.
std::string_view placeholder_file(Chooser instance);

}  // namespace frame
