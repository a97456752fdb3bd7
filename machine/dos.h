// DOS drives and text files: drive letters mapped to host folders, DOS name rules, text files
// opened for reading, writing or appending, the item reader, and directory listings.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "machine/failure.h"

namespace machine {

// A data file's full name in its parts: the drive letter, the directory below the drive's root
// (empty for the root; one or more DOS names separated by "\": "CLUB\2027") and the file's
// name with its extension.
struct DosPath {
  char drive = 'C';
  std::string directory;
  std::string name;  // "NAME.MSS", "INTAL"
  // "C:\DATA\NAME.MSS"; "C:\NAME.MSS" with an empty directory.
  std::string text() const;
};

enum class OpenMode { kInput, kOutput, kAppend };

// Whether an unquoted item keeps the blanks it ends with.
enum class TrailingBlanks { kDrop, kKeep };

class Dos;

// An open text file. Closes itself when it goes out of scope; a file opened for output replaces
// the old file of its name only when it is closed with close(), so a write abandoned by a failure
// never leaves a cut-off file behind.
class DosFile {
 public:
  DosFile() = default;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  ~DosFile();

  // Text as it is; write_line adds CR LF. A number is written in the number display form.
  void write(std::string_view text,
             const std::source_location& where = std::source_location::current());
  void write_line(std::string_view text = {},
                  const std::source_location& where = std::source_location::current());
  void write_number(double value,
                    const std::source_location& where = std::source_location::current());

  // Everything up to the line end (CR, CR LF or LF), kept as it is. Failure 62 at the end.
  std::string read_line(const std::source_location& where = std::source_location::current());
  // Everything left to read, line ends as they are: a file read whole. Empty at the end.
  std::string read_rest(const std::source_location& where = std::source_location::current());
  // One item by the item rules (commas and line ends separate items; quoted items; trailing
  // blanks of unquoted items dropped). Failure 62 when nothing is left.
  std::string read_item(const std::source_location& where = std::source_location::current()) {
    return read_item(TrailingBlanks::kDrop, where);
  }
  std::string read_item(TrailingBlanks trailing,
                        const std::source_location& where = std::source_location::current());
  // A number item: also ends at a blank; the value of the number it begins with, 0 for none.
  double read_number(const std::source_location& where = std::source_location::current());
  // The text of a number item, for a reader that checks the number itself.
  std::string read_number_item(const std::source_location& where = std::source_location::current());
  // Whether nothing is left to read (a byte 26 ends the file).
  bool at_end() const;
  // For a file opened for input: the line the next read starts on, from 1, and the lines of the
  // whole file (a last line without a line end counts); 0 for any other file.
  int line_number() const;
  int line_count() const;

  void close(const std::source_location& where = std::source_location::current());
  // False once closed, also when close_all() closed it.
  bool is_open() const;

 private:
  friend class Dos;
  DosFile(Dos* dos, int number) : dos_(dos), number_(number) {}
  // One read from the file's text by `read`, performed until it succeeds; a read that finds
  // nothing left fails with 62.
  template <class Value, class Read>
  Value read_text(const std::source_location& where, Read read);
  Dos* dos_ = nullptr;
  int number_ = 0;
};

class Dos {
 public:
  explicit Dos(Failures& failures);
  ~Dos();

  // Drive letter (either case) to host folder. A folder that does not exist makes every file
  // operation on the drive fail with 71, as a drive without a disk.
  void map_drive(char letter, std::filesystem::path folder);
  // File operations on the drive fail with this code: 71 and 72 every operation; 70 creating a
  // file, opening one for output and every write; 61 (disk full) every write of a byte.
  void set_fault(char letter, int failure_code);
  // The code set by set_fault for the drive; 0 when none.
  int fault_of(char letter) const;

  DosFile open(const DosPath& path, OpenMode mode,
               const std::source_location& where = std::source_location::current());
  // Names in the directory matching a DOS pattern ("*.RPL"; "*. " for names without an
  // extension), upper case, sorted.
  std::vector<std::string> list(
      char drive, std::string_view directory, std::string_view pattern,
      const std::source_location& where = std::source_location::current());

  // Files that today's tools put beside the package's own keep the names those gave them
  // ("club_libre.csv"), which need not be DOS names. These two find them by their host names:
  // the regular files of the directory whose names end in the suffix, in either case, sorted
  // (names beginning with a dot, as unfinished files do, aside); and one of them opened for
  // reading.
  std::vector<std::string> list_host_names(
      char drive, std::string_view directory, std::string_view suffix,
      const std::source_location& where = std::source_location::current());
  DosFile open_host_file(char drive, std::string_view directory, std::string_view host_name,
                         const std::source_location& where = std::source_location::current());

  // Closes files opened for output as one: each was written beside its place, and they all take
  // their names together, or, when any of them cannot, none does and the files of those names
  // stay as they were. `failing` is then the index of the file that could not. Failures go to
  // the active handler; a file abandoned by it leaves nothing behind.
  void close_together(std::vector<DosFile>& files, std::size_t& failing,
                      const std::source_location& where = std::source_location::current());

  // Questions about the drives, for setting up the data path: they raise nothing.
  // The letters of the drives set up, in order ("AC").
  std::string drive_letters() const;
  // The host folder that the directory ("" the root) of the drive stands for, to tell the user
  // where to put files of today's tools; empty when the drive or the directory is not there.
  std::filesystem::path host_folder(char drive, std::string_view directory) const;
  // 0 when the directory ("" the root) is there on the drive; else the failure code a file step
  // in it would meet (71 a drive not ready, 76 a directory not there, ...). Where a file stands
  // in the place of a level, `in_the_way` (when given) gets the file's name.
  int directory_state(char drive, std::string_view directory,
                      std::string* in_the_way = nullptr) const;
  // Makes every level of the directory that is not there yet; 0, or the failure code of the
  // level that could not be made (70 on a write-protected disk, 61 on a full one, 75 where a
  // file of the level's name is in the way, named in `in_the_way`).
  int make_directory(char drive, std::string_view directory, std::string* in_the_way = nullptr);

  // Closes every open file; output not yet closed is abandoned.
  void close_all();
  int open_file_count() const;

  struct OpenFile;  // implementation detail

 private:
  friend class DosFile;
  struct Drive {
    std::filesystem::path folder;
    int fault = 0;
  };
  // Each returns 0 when done, else the failure code of the attempt.
  int find_drive(char letter, const Drive*& drive) const;
  int open_file(const DosPath& path, OpenMode mode, int& number);
  // Hands the host name of each regular file of the directory to `take` (a link only when it
  // stays inside the drive's folder).
  int each_file(char letter, std::string_view directory,
                const std::function<void(const std::string& host_name)>& take) const;
  int open_host(char letter, std::string_view directory, std::string_view host_name, int& number);
  int open_input(const Drive* drive, const std::filesystem::path& file, int& number);
  int commit_together(std::vector<DosFile>& files, std::size_t& failing);
  OpenFile* find(int number);
  // The open input file of the number, or the failure of reading it.
  int reading(int number, OpenFile*& file);
  void release(int number, bool commit, const std::source_location& where);

  Failures& failures_;
  std::map<char, Drive> drives_;
  std::map<int, std::unique_ptr<OpenFile>> files_;
  int next_number_ = 1;
};

// True when DOS would accept the text as a file name: at most 8 characters, an optional
// extension of at most 3, no separators, colons, wildcards or other refused characters.
bool is_valid_dos_name(std::string_view name);
// True when every level of a directory below a drive's root is a DOS name: "CLUB\2027"; no
// leading, doubled or trailing "\". The empty text, the root, is one too.
bool is_valid_dos_directory(std::string_view directory);

// The failure code for a host error number; one table for the whole machine.
int failure_code_for_errno(int error_number);

}  // namespace machine
