/*
 * Reads one field key by key and echoes it, until Enter, an allowed End or one of the program's
 * command keys ends it. The typed characters are held apart from the display, and their number
 * gives the column of the next one. A key that is not taken sounds the refusal tone and changes
 * nothing.
 */
#include "frame/field_entry.h"

#include <algorithm>

#include "frame/rules.h"

namespace frame {

namespace k = machine::keys;

const FieldSettings kMailrunFields{"", {}};
const FieldSettings kHeadeditFields{"\",",
                                    {k::kEsc, k::kEnd, k::kDel, k::kAltH, k::kHome, k::kIns}};
const FieldSettings kNoteeditFields{"", {k::kEsc, k::kDel, k::kEnd, k::kAltH, k::kHome, k::kIns}};

namespace {

constexpr machine::Colour kFieldColour{15, 0};
constexpr std::uint8_t kFirstPrintable = 32;

bool is_command_key(const FieldSettings& settings, machine::Key key) {
  return std::find(settings.command_keys.begin(), settings.command_keys.end(), key) !=
         settings.command_keys.end();
}

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

FieldOutcome field_entry(machine::Machine& machine, const FieldSettings& settings, int row,
                         int column, int length, EndAllowed end_allowed) {
  machine::Console& console = machine.console();
  console.set_colour(kFieldColour.fg, kFieldColour.bg);
  console.locate(row, column);
  console.show_cursor(true);

  // The typed characters; the field keeps showing its old text until the first one is taken.
  std::string typed;
  const auto size = static_cast<std::size_t>(std::max(length, 0));
  const auto refuse = [&machine] { sound(machine, tone::kRefusedKey); };

  for (;;) {
    const machine::Key key = machine.keyboard().wait_key();
    if (key == k::kEnter) break;
    // Tested before the End rule below, so a program that lists End as a command key never gets
    // the empty text from it.
    if (is_command_key(settings, key)) return FieldOutcome{{}, key};
    if (key.is_extended()) {
      if (key == k::kEnd && end_allowed == EndAllowed::kYes) {
        typed.clear();
        break;
      }
      refuse();
      continue;
    }
    if (key == k::kBackspace) {
      if (typed.empty()) {
        refuse();
        continue;
      }
      // With "ABC" typed at column 58, two characters remain, and the dot and the cursor go to
      // column 60.
      typed.pop_back();
      const int place = column + static_cast<int>(typed.size());
      console.locate(row, place);
      console.print(".");
      console.locate(row, place);
      continue;
    }
    const char ch = static_cast<char>(key.code());
    if (typed.size() >= size || settings.forbidden.find(ch) != std::string_view::npos ||
        key.code() < kFirstPrintable) {
      refuse();
      continue;
    }
    // A dot is refused only as the first character. Once a character is taken, dots over the full
    // length wipe the old text.
    if (typed.empty()) {
      if (ch == '.') {
        refuse();
        continue;
      }
      console.locate(row, column);
      console.print(std::string(size, '.'));
    }
    console.locate(row, column + static_cast<int>(typed.size()));
    console.print(std::string(1, ch));
    typed.push_back(ch);
  }

  FieldOutcome outcome{without_trailing_blanks(std::move(typed)), std::nullopt};
  console.set_colour(kFieldColour.fg, kFieldColour.bg);
  console.locate(row, column);
  console.print_line(outcome.text);
  return outcome;
}

}  // namespace frame
