// Rules the three programs share, each in one place.
#pragma once

#include <string>

#include "machine/block.h"
#include "machine/dos.h"
#include "machine/machine.h"

namespace frame {

// The data path: drive letter, ":", "\", then the data directory and "\" when it is not empty.
// "C:\DATA\"; "A:\" with an empty directory.
std::string data_path_text(const machine::CommonBlock& block);
// The directory prefix: the data directory and "\", or the empty text.
std::string directory_prefix(const machine::CommonBlock& block);
// The drive text: the drive letter and ":".
std::string drive_text(const machine::CommonBlock& block);
// The data path from its two parts: drive text, "\", directory prefix.
std::string data_path_text(std::string_view drive_text, std::string_view directory_prefix);
// The data file of that name (with its extension) in the data path.
machine::DosPath data_file(const machine::CommonBlock& block, std::string_view name);

// Wherever a half is turned into a whole number it goes up, away from zero: 2.5 gives 3,
// -2.5 gives -3.
int round_half_up(double value);

// The stamp area on the screen and on the card: its width in columns.
inline constexpr int kStampWidth = 19;

// Where a line stands when centred in an area of that width: the columns between the area's
// start and the line's first character, half the difference of the widths by the half-up rule.
// A line longer than the area starts that far before it (a negative lead).
int centring_offset(int area_width, int line_length);
// The blanks written before a line to centre it: half the absolute difference of the widths, so
// that a line longer than the area gets half its excess as leading blanks.
int centring_lead(int area_width, int line_length);

// The tones in use.
struct Tone {
  int frequency_hz;
  int ticks;
};
namespace tone {
inline constexpr Tone kRefusedKey{37, 10};        // field entry, invalid choice
inline constexpr Tone kEmptyName{37, 20};         // empty file-name answer
inline constexpr Tone kError{37, 50};             // error recovery
inline constexpr Tone kWrongKeyReview{40, 10};    // a review, the end-of-run prompt
inline constexpr Tone kWrongKeyQuestion{40, 20};  // a yes/no question, the message confirmation
}  // namespace tone
void sound(machine::Machine& machine, Tone tone);

// Gives an empty flag slot the text "NO"; a flag holding any text is left as it is.
void default_flag(machine::CommonBlock& block, int slot);

}  // namespace frame
