// Header files NAME.RPL: the header load and the header save through the file chooser.
//
// A header file has two text lines: the header count " 1 ", then the six return-address lines
// and the four permit stamp lines joined by single commas. HEADEDIT's field entry refuses quotes
// and commas, but a line can still hold them (MAILRUN's return-address review takes both): a
// line with a comma is written between double quotes so that it loads back whole.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/slots.h"
#include "headedit/places.h"
#include "headedit/state.h"
#include "machine/block.h"
#include "machine/dos.h"

namespace headedit {

// One header line as the header file holds it: as stored, unless it holds a comma, when it is
// written between double quotes without the blanks it begins with (loading drops those anyway).
// A double quote the file cannot carry (the first character of an item, or inside a quoted
// item) is written as an apostrophe.
std::string header_item(std::string_view line);
// The second text line of a header file: the ten header lines, comma-joined.
std::string header_record(const machine::CommonBlock& block);

// The ten header lines: return address 1 to 6, then permit stamp 1 to 4.
using HeaderLines =
    std::array<std::string, frame::slot::kReturnAddressLines + frame::slot::kPermitLines>;
// The header lines of an open header file: the count line is passed over, and each item loses
// the blanks it begins with and keeps the rest as read. Failures go to the machine's active
// handler.
HeaderLines read_header(machine::DosFile& file);

Place load_header(Headedit& program);
Place save_header(Headedit& program);

}  // namespace headedit
