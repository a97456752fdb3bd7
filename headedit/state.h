// What HEADEDIT keeps for one program run besides the common block.
#pragma once

#include <string>

#include "frame/done_line.h"
#include "frame/recovery.h"
#include "machine/machine.h"

namespace headedit {

// Which part of the header the user chose to edit in the edit submenu.
enum class EditSelection {
  kNone,           // no header editing yet in this run
  kTotalHeader,    // "1": return address, then permit stamp
  kReturnAddress,  // "2"
  kPermitStamp,    // "3"
};

// The section whose entry started last.
enum class Section {
  kNone,           // no header editing yet in this run
  kReturnAddress,  // "1"
  kPermitStamp,    // "2"
};

struct Headedit {
  machine::Machine& machine;
  frame::Recovery& recovery;

  std::string directory_prefix{};  // built once at start-up
  std::string drive_text{};        // the drive letter and ":", built with every main screen

  // The editing state: empty at start, kept for the whole run, also through loads and saves,
  // since the command keys at the file-name prompts act on it.
  EditSelection edit_selection = EditSelection::kNone;
  Section current_section = Section::kNone;
  // Held as text, as the help key takes them: set when a section starts, emptied by "Y" at the
  // question. Empty, they give column 0, where the cursor cannot be placed.
  std::string section_column_text{};
  std::string section_length_text{};
  int current_return_line = 0;  // 1 to 6; 0 before the first
  int current_permit_line = 0;  // 1 to 4; 0 before the first

  // The line that the next line place of a section enters.
  int line_to_enter = 1;

  // What the last load or save did, on the main screen that follows, in its free row 22.
  frame::DoneLine done{{22, 5, 74, {15, 0}, {14, 0}}};
};

}  // namespace headedit
