// Header files NAME.RPL: the header load and the header save through the file chooser.
//
// A header file has two text lines: the header count " 1 ", then the six return-address lines
// and the four permit stamp lines joined by single commas. HEADEDIT's field entry refuses quotes
// and commas, but a line can still hold them (MAILRUN's return-address review takes both): a
// line with a comma is written between double quotes so that it loads back whole.
#pragma once

#include <string>
#include <string_view>

#include "headedit/places.h"
#include "headedit/state.h"
#include "machine/block.h"

namespace headedit {

// One header line as the header file holds it: as stored, unless it holds a comma, when it is
// written between double quotes without the blanks it begins with (loading drops those anyway).
// A double quote the file cannot carry (the first character of an item, or inside a quoted
// item) is written as an apostrophe.
std::string header_item(std::string_view line);
// The second text line of a header file: the ten header lines, comma-joined.
std::string header_record(const machine::CommonBlock& block);

Place load_header(Headedit& program);
Place save_header(Headedit& program);

}  // namespace headedit
