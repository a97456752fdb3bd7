// The printed card: every section of every card kind, line for line, through the printer on
// LPT1 with its width, its two pitch bytes and its spaces-to-column rule. Cards follow one another
// by line count alone.
#pragma once

#include <functional>

#include "mailrun/state.h"

namespace mailrun {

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
