// The field entry routine: every text a user types goes through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/key.h"
#include "machine/machine.h"

namespace frame {

// Fixed for each program: the characters refused anywhere in a field and the keys that end the
// entry at once.
struct FieldSettings {
  std::string_view forbidden;
  std::vector<machine::Key> command_keys;
};

extern const FieldSettings kMailrunFields;   // none; End ends with an empty text
extern const FieldSettings kHeadeditFields;  // " and , refused; Esc End Del Alt-H Home Ins
extern const FieldSettings kNoteeditFields;  // Esc Del End Alt-H Home Ins

enum class EndAllowed { kNo, kYes };

// The outcome: the typed text without trailing blanks (empty: the stored value stays), or the
// command key that ended the entry.
struct FieldOutcome {
  std::string text;
  std::optional<machine::Key> command;
  bool is_command() const { return command.has_value(); }
  bool is_command(machine::Key key) const { return command == key; }
};

// Edits the field at row, column of that length. After a text the text is written once more at
// the field's start in the field colour and the cursor stands at the start of the next row.
FieldOutcome field_entry(machine::Machine& machine, const FieldSettings& settings, int row,
                         int column, int length, EndAllowed end_allowed = EndAllowed::kYes);

}  // namespace frame
