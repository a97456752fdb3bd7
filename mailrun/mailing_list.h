// The mailing list: the file MAILRUN reads (a record count, then ten text fields per record) and
// the ten tables it is read into.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "machine/block.h"
#include "machine/dos.h"
#include "machine/failure.h"

namespace mailrun {

// The ten fields of a record, in the order the file holds them.
enum class Field {
  kLastName,
  kStreet,
  kFirstName,
  kCity,
  kStateCode,
  kZipCode,
  kSeventh,
  kClassCode,
  kNinth,
  kTenth,
};
inline constexpr int kFields = 10;

// Records 1 to 500; record 0 is never loaded and stays empty.
inline constexpr int kListRoom = 500;

struct MailingList {
  // One table per field, each with an entry for every record number 0 to 500.
  std::array<std::array<std::string, kListRoom + 1>, kFields> tables;
  double record_count = 0;
  std::string name;  // as the user typed it at the load

  const std::string& field(Field field, int record) const {
    return tables[static_cast<std::size_t>(field)][static_cast<std::size_t>(record)];
  }
  std::string& field(Field field, int record) {
    return tables[static_cast<std::size_t>(field)][static_cast<std::size_t>(record)];
  }
};

// Called before record n is read, so that the load can show how far it has come.
using RecordCounter = std::function<void(int record)>;

// How far a reading of the list has come, kept up as it goes, so that a reading that fails can
// still tell where it stopped.
struct ListReading {
  std::string count_text;  // the record count item as it stands in the file
  int record = 0;          // the record being read; 0 before the first
  int fields = 0;          // the fields of that record read so far
};

// Reads an open mailing-list file into the tables: the record count, then the ten fields of each
// record into entries 1 to the count, calling `counter` before each record. Entries above the
// count keep what they held. A count that is not a whole number from 0 to 500 is refused before
// any record is read (failure 57); a file that ends early fails with 62 after the records read
// so far have been stored. Failures go to the machine's active handler. Returns the count.
// `reading`, when given, follows the reading.
double read_mailing_list(machine::DosFile& file, machine::Failures& failures, MailingList& list,
                         const RecordCounter& counter, ListReading* reading = nullptr);

// The bytes of memory still free for text: a fixed text space of 60,000 less the bytes held by
// every entry of the list's tables and by the common block's slots; 0 when they hold more.
double free_text_memory(const MailingList& list, const machine::CommonBlock& block);

}  // namespace mailrun
