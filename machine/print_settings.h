// Where LPT1 leads and how sheets are lined up: the user's printing settings, as a small value
// with a text form of "key=value" lines.
#pragma once

#include <string>
#include <string_view>

#include "machine/block.h"

namespace machine {

enum class SinkKind { kFile, kQueue, kDevice };

struct PrintSettings {
  SinkKind sink = SinkKind::kFile;
  // The printer file (empty: the default one), the CUPS queue's name or the device node.
  std::string target;
  // The sheet layout the pictures of print jobs use (a name of the sheet table); empty for card
  // stock.
  std::string sheet;
  // The sheet layout's offsets: everything moved right and down by this much (millimetres).
  double offset_x_mm = 0;
  double offset_y_mm = 0;
  // The CUPS queue with a driver the last print job's sheets last went to, offered first the
  // next time; empty when none has been chosen.
  std::string sheet_queue;

  bool operator==(const PrintSettings&) const = default;
};

inline constexpr double kMaxOffsetMm = 50;

// "sink=file|queue|device", "target=...", "sheet=NAME", "offset-x-mm=N", "offset-y-mm=N", one
// a line, and "sheet-queue=NAME" once a sheet queue has been chosen. On reading, a key not known
// is passed over (a later version may add some); a bad value is refused with its line.
std::string write_print_settings(const PrintSettings& settings);
bool read_print_settings(std::string_view text, PrintSettings& settings, InputError& error);

// Why the settings cannot be used (a queue name CUPS would refuse, a device that is not an
// absolute path, an offset beyond the limit); empty when they can. The sheet's name is checked
// by whoever knows the sheets.
std::string settings_problem(const PrintSettings& settings);

// Whether the text can name a CUPS queue: 1 to 127 printable characters without blanks, "/",
// "\", "#", "?" or quotes.
bool valid_queue_name(std::string_view name);

}  // namespace machine
