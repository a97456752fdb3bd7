// The lists of one mailing (CLUB1 CLUB2 CLUB3), read as MAILRUN's load reads them into one run of
// records that knows where each came from, and new lists made from records in an order.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "lists/list_import.h"
#include "machine/block.h"
#include "machine/dos.h"
#include "machine/failure.h"
#include "mailrun/mailing_list.h"

namespace lists {

// What one call of the mailing tools takes at most.
inline constexpr int kMostLists = 100;
inline constexpr int kMostRecords = 50000;

struct MailingRecord {
  std::array<std::string, mailrun::kFields> fields;  // as MAILRUN's reader gives them back
  std::size_t list = 0;  // the list it came from, as Mailing::names numbers them
  int record = 0;        // its record number there
  int line = 0;          // the line of that list it starts on

  const std::string& field(mailrun::Field field) const {
    return fields[static_cast<std::size_t>(field)];
  }
};

struct Mailing {
  std::vector<std::string> names;  // the lists, in the order given, upper case
  std::vector<MailingRecord> records;
};

// Why a mailing could not be read: its arguments break a rule (a name, a limit), or a list does
// not load.
enum class MailingProblem { kNone, kUnusable, kNotLoaded };

// Reads the lists in the order given. On a problem, `why` holds its lines: the rule or the limit
// broken, or for a list that does not load the report `list check` gives of it.
MailingProblem read_mailing(machine::Dos& dos, machine::Failures& failures, char drive,
                            const std::string& directory, const std::vector<std::string>& names,
                            Mailing& mailing, std::vector<std::string>& why);

// "C:\CLUB1 (500 records), C:\CLUB2 (120 records)".
std::string mailing_text(const Mailing& mailing, char drive, const std::string& directory);

// A record as a line tells it: "CLUB1 record 3 (line 4): RUTH ABBOTT, 12 ELM ST, SPRINGFIELD IL
// 62701", in code page 437.
std::string record_text(const Mailing& mailing, const MailingRecord& record);

// The list files of the records in their order, 500 a list: STEM1, STEM2, ... or, with `in_place`
// set, the one list of that name (for a single list rewritten). False with the error for a stem
// whose last list's name would break the rule.
bool lists_of(const std::vector<const MailingRecord*>& records, const std::string& stem,
              bool in_place, std::vector<ListPart>& parts, machine::InputError& error);

// Lists of the stem's series (STEM followed by digits) the folder holds that the parts do not
// replace: a mailing printed from the series would take them in.
std::vector<std::string> series_left_over(machine::Dos& dos, char drive,
                                          const std::string& directory, const std::string& stem,
                                          const std::vector<ListPart>& parts);

}  // namespace lists
