/*
 * Applies the section and selection tables to the common block and the screen. A selection's two
 * booleans decide which sections set_flags and clear_part touch, while the section rules supply
 * the slots, rows and columns. show_header reads the same slots back and draws both sections
 * whatever the selection is.
 */
#include "headedit/header_parts.h"

#include <cstdlib>
#include <string>

#include "frame/rules.h"
#include "headedit/screen_text.h"

namespace headedit {

const SectionRule& rule_of(Section section) {
  return section == Section::kPermitStamp ? kPermitStamp : kReturnAddress;
}

const SelectionRule& rule_of(EditSelection selection) {
  for (const SelectionRule& rule : kSelections)
    if (rule.selection == selection) return rule;
  // Each enumerator has its row in the table, so only a value outside the enum gets here; the
  // first row, kNone, owns neither section.
  return kSelections.front();
}

void set_flags(machine::CommonBlock& block, const SelectionRule& rule, std::string_view value) {
  if (rule.return_address) block[kReturnAddress.flag_slot] = value;
  if (rule.permit_stamp) block[kPermitStamp.flag_slot] = value;
}

void clear_part(machine::CommonBlock& block, const SelectionRule& rule) {
  const auto clear_lines = [&block](const SectionRule& section) {
    for (int line = 1; line <= section.lines; ++line) section.text(block, line).clear();
  };
  if (rule.return_address) clear_lines(kReturnAddress);
  if (rule.permit_stamp) clear_lines(kPermitStamp);
  set_flags(block, rule, frame::slot::kNo);
}

void show_header(machine::Machine& machine) {
  machine::Console& console = machine.console();
  const machine::CommonBlock& block = machine.block();
  set_colour(console, colour::kBase);
  for (int line = 1; line <= kReturnAddress.lines; ++line) {
    console.locate(kReturnAddress.row(line), kReturnAddress.column);
    console.print_line(kReturnAddress.text(block, line));
  }
  for (int line = 1; line <= kPermitStamp.lines; ++line) {
    const std::string& text = kPermitStamp.text(block, line);
    // The two sections share rows 11 to 14: a full return line of 26 characters from column 6 ends
    // at column 31, clear of column 36.
    console.locate(kPermitStamp.row(line), kPermitStamp.column);
    // The lead is worked out at each drawing; the slot keeps the text without it.
    console.print_line(std::string(static_cast<std::size_t>(frame::centring_lead(
                                       kPermitStamp.length, static_cast<int>(text.size()))),
                                   ' ') +
                       text);
  }
}

}  // namespace headedit
