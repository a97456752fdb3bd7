// The printed card: every section of every card kind, line for line, through the printer on
// LPT1 with its width, its two pitch bytes and its spaces-to-column rule. Cards follow one another
// by line count alone.
#pragma once

#include <functional>
#include <string>

#include "mailrun/state.h"

namespace mailrun {

// The address lines print from this column; with the printer's normal width of 80 columns (the
// width of the addresses-only job and of a list run's end) a longer line goes on to a further
// printed line.
inline constexpr int kAddressColumn = 40;
inline constexpr int kNormalPrinterWidth = 80;

// A list card's geometry (jobs 1 and 2): its sections' sizes, and the columns their texts start
// in. The stamp box stands between its sides at columns 100 and 120.
inline constexpr int kHeaderLines = 6;
inline constexpr int kMessageSectionLines = 16;
inline constexpr int kMessageLines = 13;
inline constexpr int kMessageColumn = 6;
inline constexpr int kBoxLeft = 100;
inline constexpr int kBoxRight = 120;
inline constexpr int kListCardLines = 33;

// Where a section's text stands on a list card: its printed line, from 1, and its column.
struct CardPlace {
  int line;
  int column;
};
// The message section: an empty line, then the message lines.
inline constexpr CardPlace kFirstMessageLine{kHeaderLines + 2, kMessageColumn};
inline constexpr CardPlace kLastMessageLine{kHeaderLines + 1 + kMessageLines, kMessageColumn};
// The address block: a line of byte 18, the name, an empty line, the street and the place.
inline constexpr int kAddressBlockFirstLine = kHeaderLines + kMessageSectionLines + 1;
inline constexpr CardPlace kNameLine{kAddressBlockFirstLine + 1, kAddressColumn};
inline constexpr CardPlace kStreetLine{kAddressBlockFirstLine + 3, kAddressColumn};
inline constexpr CardPlace kPlaceLine{kAddressBlockFirstLine + 4, kAddressColumn};

// The three printed lines of a record's address: the name line, the street and the place line.
struct AddressLines {
  std::string name;    // first name, one space, last name, three spaces
  std::string street;  // the street
  std::string place;   // city, two spaces, state code, two spaces, ZIP code
};
AddressLines address_lines(const MailingList& list, int record);

// Called after an address block has printed its name and address lines.
using AddressCounted = std::function<void()>;

// The printer columns where the stamp lines start: each centred between the box sides at columns
// 100 and 120, worked out from the working stamp lines as they stand.
void work_out_stamp_columns(Mailrun& program);

// A card of a list job for record n: the addresses-only card, or the header (blank, plain or
// stamp-box), the message section and the address block.
void print_list_card(Mailrun& program, int record, const AddressCounted& counted);
// The card faces: return address and message; the stamp box alone; the message alone.
void print_address_and_message_card(Mailrun& program);
void print_stamp_only_card(Mailrun& program);
void print_message_only_card(Mailrun& program);
// The byte that ends the stamp-only job, sent without a line end.
void end_stamp_only_job(Mailrun& program);

}  // namespace mailrun
