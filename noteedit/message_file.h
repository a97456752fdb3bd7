// The message file NAME.MSS: the count line " 1 " and the thirteen message lines. Loaded and
// saved through the file chooser's NOTEEDIT instances.
#pragma once

#include <array>
#include <string>

#include "machine/dos.h"
#include "noteedit/message_lines.h"
#include "noteedit/places.h"
#include "noteedit/state.h"

namespace noteedit {

using MessageLines = std::array<std::string, kLastLine>;
// The thirteen lines of an open message file: the count line is passed over, and each line is
// kept as it is. Failures go to the machine's active handler.
MessageLines read_message(machine::DosFile& file);

// Replaces the message with the chosen file's lines once all of them are read.
Place load_message(Noteedit& program);

// Writes the message to the chosen file; an existing file of that name is replaced, but only
// once the new contents are completely written.
Place save_message(Noteedit& program);

}  // namespace noteedit
