// Header files NAME.RPL: the header load and the header save through the file chooser.
//
// A header file has two text lines: the header count " 1 ", then the six return-address lines
// and the four permit stamp lines joined by single commas. No header line holds a quote or a
// comma, since field entry refuses both in HEADEDIT.
#pragma once

#include <string>

#include "headedit/places.h"
#include "headedit/state.h"
#include "machine/block.h"

namespace headedit {

// The second text line of a header file: the ten header lines, comma-joined.
std::string header_record(const machine::CommonBlock& block);

Place load_header(Headedit& program);
Place save_header(Headedit& program);

}  // namespace headedit
