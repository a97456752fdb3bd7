// Header editing: the return-address and permit sections, one line at a time, and the question
// whether the header is correct.
#pragma once

#include "headedit/header_parts.h"
#include "headedit/places.h"
#include "headedit/state.h"
#include "machine/console.h"
#include "machine/machine.h"

namespace headedit {

// The editing screen drawn afresh, the current header on it.
void show_editing_screen(machine::Machine& machine, machine::LineEnd end = machine::LineEnd::kNo);

// Enter on an edit submenu item: the editing screen with the current header, the edit
// selection, then the first section of the selection.
Place open_header_editing(Headedit& program, EditSelection selection);

// The first step of a section: its column and length texts; the entry starts at line 1.
Place start_section(Headedit& program, const SectionRule& section);
// The entry of line `line_to_enter` of the section; a command key acts at once.
Place enter_section_line(Headedit& program, const SectionRule& section);
// Where the entry goes on after the line: the next line, or after the last one `after_last`.
Place go_on_after_line(Headedit& program, const SectionRule& section, int line, Place after_last);

// The return address entered: its flag, then the permit section, the question or the main
// screen as the edit selection says.
Place end_return_address(Headedit& program);
// The permit stamp entered: its flag, then the question.
Place end_permit_stamp(Headedit& program);

Place ask_question(Headedit& program);

}  // namespace headedit
