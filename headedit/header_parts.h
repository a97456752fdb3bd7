// The two sections of the header and the three edit selections, as data: where each line is
// typed, which slots and flags each part owns, and where the entry goes on.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/slots.h"
#include "headedit/places.h"
#include "headedit/state.h"
#include "machine/block.h"
#include "machine/console.h"

namespace headedit {

struct SectionRule {
  Section section;
  int first_slot;
  int lines;
  int first_row;  // the row of line 1; line n lies n - 1 rows below
  int column;
  int length;
  int flag_slot;
  std::string_view column_text;  // the section column and length texts
  std::string_view length_text;
  int Headedit::*current_line;
  Place start;                    // the section from its first step
  Place line;                     // the entry of `line_to_enter`
  Place after_last_line;          // once the last line is entered
  Place after_home_on_last_line;  // Home on the last line

  int row(int line_number) const { return first_row + line_number - 1; }
  std::string& text(machine::CommonBlock& block, int line_number) const {
    return block[first_slot + line_number - 1];
  }
  const std::string& text(const machine::CommonBlock& block, int line_number) const {
    return block[first_slot + line_number - 1];
  }
};

inline constexpr SectionRule kReturnAddress{
    .section = Section::kReturnAddress,
    .first_slot = frame::slot::kReturnAddressFirst,
    .lines = frame::slot::kReturnAddressLines,
    .first_row = 10,
    .column = 6,
    .length = 26,
    .flag_slot = frame::slot::kReturnAddressFlag,
    .column_text = "6",
    .length_text = "26",
    .current_line = &Headedit::current_return_line,
    .start = Place::kReturnSection,
    .line = Place::kReturnLine,
    .after_last_line = Place::kReturnSectionEnd,
    .after_home_on_last_line = Place::kReturnSectionEnd,
};

// After Home on permit line 4 the question follows at once, without the permit flag.
inline constexpr SectionRule kPermitStamp{
    .section = Section::kPermitStamp,
    .first_slot = frame::slot::kPermitFirst,
    .lines = frame::slot::kPermitLines,
    .first_row = 11,
    .column = 36,
    .length = 19,
    .flag_slot = frame::slot::kPermitFlag,
    .column_text = "36",
    .length_text = "19",
    .current_line = &Headedit::current_permit_line,
    .start = Place::kPermitSection,
    .line = Place::kPermitLine,
    .after_last_line = Place::kPermitSectionEnd,
    .after_home_on_last_line = Place::kQuestion,
};

// The rule of a section that has started; kReturnAddress for Section::kNone.
const SectionRule& rule_of(Section section);

struct SelectionRule {
  EditSelection selection;
  bool return_address;  // the part includes the return-address lines and flag
  bool permit_stamp;    // the part includes the permit stamp lines and flag
  Place first_section;  // where the entry starts, and starts again after "N"
  Place after_return_address;
  machine::LineEnd editing_screen_end;  // after "~X:S=PERMIT/" when the submenu opens editing
};

inline constexpr std::array<SelectionRule, 4> kSelections{{
    {EditSelection::kNone, false, false, Place::kMainScreen, Place::kMainScreen,
     machine::LineEnd::kNo},
    {EditSelection::kTotalHeader, true, true, Place::kReturnSection, Place::kPermitSection,
     machine::LineEnd::kNo},
    {EditSelection::kReturnAddress, true, false, Place::kReturnSection, Place::kQuestion,
     machine::LineEnd::kNo},
    {EditSelection::kPermitStamp, false, true, Place::kPermitSection, Place::kMainScreen,
     machine::LineEnd::kYes},
}};

const SelectionRule& rule_of(EditSelection selection);

// Sets the flags of the parts of the selection to the text ("YES" or "NO").
void set_flags(machine::CommonBlock& block, const SelectionRule& rule, std::string_view value);
// Empties the lines of the parts of the selection and sets their flags to "NO".
void clear_part(machine::CommonBlock& block, const SelectionRule& rule);

// Writes the current header on the editing screen: the return address at rows 10 to 15 and
// the permit stamp centred at rows 11 to 14. Clears nothing else.
void show_header(machine::Machine& machine);

}  // namespace headedit
