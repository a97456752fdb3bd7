// DOS drives and text files on host folders.
#include "machine/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <system_error>
#include <utility>

#include "machine/dos_folders.h"
#include "machine/dos_names.h"
#include "machine/number_form.h"
#include "machine/text_reader.h"

namespace fs = std::filesystem;

namespace machine {
namespace {

// A file being written is kept under a name beginning with a dot until it is closed: no DOS name
// begins with one, so no listing shows it and no open can reach it.
constexpr char kTemporaryMark = '.';

// Performs an attempt until it succeeds; every failure goes to the active handler, which either
// asks for the attempt again (raise returns) or continues elsewhere (raise throws).
template <class Attempt>
void until_done(Failures& failures, const std::source_location& where, Attempt attempt) {
  while (const int failure = attempt()) failures.raise(failure, where);
}

// Reads errno, so it must run before any other library call that could change it, such as the
// close on a failure path.
int host_failure() {
  return failure_code_for_errno(errno);
}

// Shifts only a to z and leaves every other character alone: 'c' gives 'a' + 2, so 'A' + 2, which
// is 'C'. Every lookup in drives_ goes through here, so either case finds the same entry.
char drive_letter(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// 71 and 72 (and any other code given) fail every operation; 70 only creating and writing; 61
// only writing.
bool fails_every_operation(int fault) {
  return fault != 0 && fault != code::kWriteProtected && fault != code::kDiskFull;
}

// Appends the file in pieces of up to 4096 bytes until a read returns 0: a file of 10000 bytes
// arrives as 4096, 4096 and 1808. After a failure bytes may hold a part of the file, so the caller
// must not use it.
int read_whole_file(const fs::path& path, std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return host_failure();
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    // A signal interrupted the read before it took anything; that is no failure, so the read is
    // simply done again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // The code is taken before close, which may overwrite errno.
      const int failure = host_failure();
      ::close(descriptor);
      return failure;
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  return 0;
}

// Writes what is left of the bytes; written counts what has gone out, so a repeated attempt goes
// on where the failed one stopped.
int write_all(int descriptor, std::string_view bytes, std::size_t& written) {
  while (written < bytes.size()) {
    // The system may take fewer bytes than offered. With 10 bytes and a first write of 6, written
    // becomes 6 and the next round offers the 4 that are left.
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return host_failure();
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

// Creates the file that output goes to until close, and hands back its descriptor and path. It
// lies in the target's own folder, so that the later rename stays within one file system and can
// replace the target in a single step.
int create_temporary(const HostPlace& place, int& descriptor, fs::path& temporary) {
  static std::atomic<unsigned> serial = 0;
  for (;;) {
    // For NAME.MSS, process 412 and serial 7 the name is ".NAME.MSS.412-7". The process number
    // keeps running programs apart, the serial keeps apart the files of one program.
    temporary = place.folder / (std::string(1, kTemporaryMark) + place.file.filename().string() +
                                "." + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // O_EXCL refuses a name that is already there instead of opening it. On EEXIST the loop goes
    // round and takes the next serial.
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) break;
    if (errno != EEXIST) {
      // An empty path tells the destructor of OpenFile that there is nothing to remove; otherwise
      // it would try to delete a file that was not created here.
      temporary.clear();
      return host_failure();
    }
  }
  // The new file keeps the permissions of the one it replaces.
  struct stat old_file {};
  // The mode given to open is cut down by the process's umask, so the old mode has to be set
  // afterwards. 07777 keeps the permission bits and drops the file type. The result is not
  // checked: writing goes on even when the mode cannot be set.
  if (place.exists && ::stat(place.file.c_str(), &old_file) == 0)
    ::fchmod(descriptor, old_file.st_mode & 07777);
  return 0;
}

}  // namespace

// Drive C, directory "CLUB\2027" and name "NAME.MSS" give "C:\CLUB\2027\NAME.MSS". An empty
// directory adds no second backslash.
std::string DosPath::text() const {
  std::string text{drive, ':', '\\'};
  if (!directory.empty()) text += directory + '\\';
  return text + name;
}

// The state behind one open file. files_ owns it and a DosFile knows only its number, so dropping
// the map entry is what closes the file. The drive pointer stays valid because entries of a
// std::map do not move when others are added, and no drive is erased; a fault set after opening is
// therefore seen by the next read or write.
struct Dos::OpenFile {
  OpenMode mode = OpenMode::kInput;
  const Drive* drive = nullptr;
  TextReader reader;             // input: the whole file, read at open
  int descriptor = -1;           // output and append; append on a write-protected drive has none
  fs::path target;               // the file itself
  fs::path temporary;            // output: what replaces the target at close
  bool write_protected = false;  // append on a write-protected disk: every write fails

  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  // A file dropped without commit() leaves the target as it was.
  ~OpenFile() {
    if (descriptor >= 0) ::close(descriptor);
    // The form of remove that takes an error code does not throw, which a destructor must not do.
    // After commit() temporary is empty and nothing is removed.
    std::error_code ignored;
    if (!temporary.empty()) fs::remove(temporary, ignored);
  }

  // Makes what was written the file's contents. Each step is done once, so a repeated attempt
  // goes on with the step that failed.
  int commit() {
    if (descriptor >= 0) {
      // The contents are forced to the disk before the rename below, so that the target's name
      // does not come to stand for contents that are not there yet.
      if (mode == OpenMode::kOutput && ::fsync(descriptor) != 0) return host_failure();
      const int closed = ::close(descriptor);
      // Cleared before the result is looked at, so that neither another attempt nor the destructor
      // closes the same number again; the system may have given it to a different file by then.
      descriptor = -1;
      if (closed != 0) return host_failure();
    }
    if (!temporary.empty()) {
      // rename puts the new file in place of an old one of that name in one step. On failure
      // temporary keeps its path, so another attempt can try again and the destructor can still
      // clean up.
      if (::rename(temporary.c_str(), target.c_str()) != 0) return host_failure();
      temporary.clear();
    }
    return 0;
  }
};

// ---- DosFile ----

namespace {

// A handle that was never opened belongs to no machine: using it is an error of the program.
Dos& owner(Dos* dos, const std::source_location& where) {
  // Thrown directly and not raised through a handler: the Failures object is reached through the
  // Dos, and here there is none.
  if (dos == nullptr) throw UnhandledFailure{Failure{code::kBadFileNumber, location_of(where)}};
  return *dos;
}

}  // namespace

// The source is left with no machine and number 0, so its destructor releases nothing and the file
// has one handle only.
DosFile::DosFile(DosFile&& other) noexcept
    : dos_(std::exchange(other.dos_, nullptr)), number_(std::exchange(other.number_, 0)) {}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    // The file held so far is given up without a commit, as in the destructor: output that was not
    // closed is dropped. This comes before the new number is taken, or the old entry would stay in
    // files_ with no handle.
    if (dos_ != nullptr) dos_->release(number_, false, std::source_location::current());
    dos_ = std::exchange(other.dos_, nullptr);
    number_ = std::exchange(other.number_, 0);
  }
  return *this;
}

DosFile::~DosFile() {
  // Releasing without a commit raises no failure, which matters in a destructor that may run while
  // a failure is being thrown.
  if (dos_ != nullptr) dos_->release(number_, false, std::source_location::current());
}

bool DosFile::is_open() const {
  return dos_ != nullptr && dos_->files_.contains(number_);
}

void DosFile::write(std::string_view text, const std::source_location& where) {
  Dos& dos = owner(dos_, where);
  // Lives outside the attempt, so it survives a failure: when 6 of 10 bytes went out before the
  // disk filled up, the repeated attempt writes only the last 4.
  std::size_t written = 0;
  until_done(dos.failures_, where, [&] {
    // Looked up afresh in each attempt, because the handler runs in between and the file may have
    // been closed meanwhile; a pointer kept from before could then be dangling.
    Dos::OpenFile* file = dos.find(number_);
    if (file == nullptr) return code::kBadFileNumber;
    if (file->mode == OpenMode::kInput) return code::kBadFileMode;
    // A full disk takes no byte, and so fails no write of none.
    const bool nothing_to_write = written >= text.size();
    // With a disk-full fault an empty text succeeds and one of 3 bytes fails with 61. This stands
    // before the general fault test, which would refuse both. On a write-protected drive even the
    // empty text fails.
    if (file->drive->fault == code::kDiskFull && nothing_to_write) return 0;
    if (file->drive->fault != 0) return file->drive->fault;
    if (file->write_protected) return code::kWriteProtected;
    return write_all(file->descriptor, text, written);
  });
}

void DosFile::write_line(std::string_view text, const std::source_location& where) {
  // Text and line end go out as one write, so a repeated attempt continues at the right byte, even
  // between CR and LF.
  write(std::string(text) + "\r\n", where);
}

void DosFile::write_number(double value, const std::source_location& where) {
  write(number_form(value), where);
}

// The common path of the reading methods: checks handle, mode and drive through Dos::reading, then
// lets read take its piece from the TextReader. An empty optional becomes failure 62. As the
// attempt is repeated as a whole, a handler that returns leads to a fresh read.
template <class Value, class Read>
Value DosFile::read_text(const std::source_location& where, Read read) {
  Dos& dos = owner(dos_, where);
  Value value{};
  until_done(dos.failures_, where, [&] {
    Dos::OpenFile* file = nullptr;
    if (const int failure = dos.reading(number_, file)) return failure;
    std::optional<Value> got = read(file->reader);
    if (!got) return code::kInputPastEnd;
    value = std::move(*got);
    return 0;
  });
  return value;
}

std::string DosFile::read_line(const std::source_location& where) {
  return read_text<std::string>(where, [](TextReader& reader) { return reader.line(); });
}

std::string DosFile::read_rest(const std::source_location& where) {
  // The text is wrapped in a filled optional, so an empty rest counts as a result and does not
  // become failure 62 in read_text.
  return read_text<std::string>(
      where, [](TextReader& reader) { return std::optional<std::string>(reader.rest()); });
}

std::string DosFile::read_item(TrailingBlanks trailing, const std::source_location& where) {
  return read_text<std::string>(where, [trailing](TextReader& reader) {
    return reader.item(trailing == TrailingBlanks::kKeep);
  });
}

double DosFile::read_number(const std::source_location& where) {
  return read_text<double>(where, [](TextReader& reader) { return reader.number(); });
}

std::string DosFile::read_number_item(const std::source_location& where) {
  return read_text<std::string>(where, [](TextReader& reader) { return reader.number_item(); });
}

bool DosFile::at_end() const {
  // Without an open input file the answer is true, so a loop that reads until the end stops.
  // Nothing is raised here, and the drive's fault is not asked.
  if (dos_ == nullptr) return true;
  const auto found = dos_->files_.find(number_);
  if (found == dos_->files_.end() || found->second->mode != OpenMode::kInput) return true;
  return found->second->reader.at_end();
}

int DosFile::line_number() const {
  if (dos_ == nullptr) return 0;
  const auto found = dos_->files_.find(number_);
  if (found == dos_->files_.end() || found->second->mode != OpenMode::kInput) return 0;
  return found->second->reader.line_number();
}

int DosFile::line_count() const {
  if (dos_ == nullptr) return 0;
  const auto found = dos_->files_.find(number_);
  if (found == dos_->files_.end() || found->second->mode != OpenMode::kInput) return 0;
  return found->second->reader.line_count();
}

void DosFile::close(const std::source_location& where) {
  // When the commit fails and the handler throws, number_ is still set, and the destructor later
  // releases the file without committing it.
  owner(dos_, where).release(number_, true, where);
  // Numbers are given out from 1, so 0 matches no entry. dos_ stays, so later use of this handle
  // raises kBadFileNumber through the handler.
  number_ = 0;
}

// ---- Dos ----

Dos::Dos(Failures& failures) : failures_(failures) {}

Dos::~Dos() = default;

void Dos::map_drive(char letter, fs::path folder) {
  // operator[] makes the entry when it is missing and otherwise changes only the folder, so a
  // fault set earlier stays in force.
  drives_[drive_letter(letter)].folder = std::move(folder);
}

void Dos::set_fault(char letter, int failure_code) {
  // A letter that was never mapped gets an entry with an empty folder; find_drive reports such a
  // drive as not ready.
  drives_[drive_letter(letter)].fault = failure_code;
}

int Dos::fault_of(char letter) const {
  const auto found = drives_.find(drive_letter(letter));
  return found == drives_.end() ? 0 : found->second.fault;
}

// The gate that every operation by drive letter passes. Faults 70 and 61 are let through, since
// reading still works under them; callers that create or write must look at drive->fault
// themselves. The folder is checked on each call, so a folder that vanishes makes the drive not
// ready from then on. drive is set only on success.
int Dos::find_drive(char letter, const Drive*& drive) const {
  const auto found = drives_.find(drive_letter(letter));
  if (found == drives_.end()) return code::kDriveNotReady;
  if (fails_every_operation(found->second.fault)) return found->second.fault;
  std::error_code error;
  if (found->second.folder.empty() || !fs::is_directory(found->second.folder, error))
    return code::kDriveNotReady;
  drive = &found->second;
  return 0;
}

DosFile Dos::open(const DosPath& path, OpenMode mode, const std::source_location& where) {
  int number = 0;
  until_done(failures_, where, [&] { return open_file(path, mode, number); });
  return DosFile(this, number);
}

// One attempt at opening. Nothing is entered in files_ and no number is used up until everything
// has succeeded, so it can be repeated freely; a half-made OpenFile cleans up after itself when it
// goes out of scope.
int Dos::open_file(const DosPath& path, OpenMode mode, int& number) {
  const Drive* drive = nullptr;
  if (const int failure = find_drive(path.drive, drive)) return failure;
  fs::path folder;
  if (const int failure = find_directory(drive->folder, path.directory, folder)) return failure;
  HostPlace place;
  if (const int failure = find_file(drive->folder, folder, path.name, place)) return failure;
  // The name is there but stands for something other than a regular file, a directory for
  // instance, and no mode can open that.
  if (place.exists && !place.is_regular_file) return code::kPathFileAccess;

  if (mode == OpenMode::kInput) {
    if (!place.exists) return code::kFileNotFound;
    return open_input(drive, place.file, number);
  }

  auto file = std::make_unique<OpenFile>();
  file->mode = mode;
  file->drive = drive;
  file->target = place.file;
  // A host folder that is read-only is treated just like a drive with fault 70. A disk-full fault
  // does not matter here: the file opens and its writes fail.
  const bool write_protected = drive->fault == code::kWriteProtected || is_read_only(folder);
  switch (mode) {
    // Input has already returned above; the case only completes the switch.
    case OpenMode::kInput:
      break;
    case OpenMode::kOutput:
      if (write_protected) return code::kWriteProtected;
      if (const int failure = create_temporary(place, file->descriptor, file->temporary))
        return failure;
      break;
    case OpenMode::kAppend:
      if (write_protected) {
        // An existing file opens; its first write fails.
        if (!place.exists) return code::kWriteProtected;
        file->write_protected = true;
        // The descriptor stays -1. DosFile::write tests write_protected before it would use the
        // descriptor, and commit() finds nothing to close.
        break;
      }
      // Appended bytes go straight into the target, without a temporary file, so commit() has
      // nothing to rename. O_CREAT lets an append begin a file that is not there yet.
      file->descriptor =
          ::open(place.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
      if (file->descriptor < 0) return host_failure();
      break;
  }
  number = next_number_++;
  files_.emplace(number, std::move(file));
  return 0;
}

int Dos::open_input(const Drive* drive, const fs::path& path, int& number) {
  auto file = std::make_unique<OpenFile>();
  file->mode = OpenMode::kInput;
  file->drive = drive;
  file->target = path;
  std::string bytes;
  // The whole file is taken in now and its descriptor is closed again, so later reads work on this
  // copy and do not see changes made to the host file afterwards.
  if (const int failure = read_whole_file(path, bytes)) return failure;
  file->reader = TextReader(std::move(bytes));
  number = next_number_++;
  files_.emplace(number, std::move(file));
  return 0;
}

std::vector<std::string> Dos::list(char drive, std::string_view directory, std::string_view pattern,
                                   const std::source_location& where) {
  std::vector<std::string> names;
  until_done(failures_, where, [&] {
    // A failed attempt may have collected some names before it broke off; without this they would
    // be listed again by the next one.
    names.clear();
    return each_file(drive, directory, [&](const std::string& host_name) {
      const std::string name = dos_name_of_host(host_name);
      if (!is_valid_dos_name(name)) return;
      const std::string upper = dos_upper(name);
      if (matches_dos_pattern(upper, pattern)) names.push_back(upper);
    });
  });
  std::sort(names.begin(), names.end());
  // Host names that differ only in case end up as the same upper-case name. unique removes
  // neighbours only, hence the sort before it.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

int Dos::each_file(char letter, std::string_view directory,
                   const std::function<void(const std::string& host_name)>& take) const {
  const Drive* drive = nullptr;
  if (const int failure = find_drive(letter, drive)) return failure;
  fs::path folder;
  if (const int failure = find_directory(drive->folder, directory, folder)) return failure;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  // The error-code forms do not throw. A failure in opening or advancing ends the loop and is
  // turned into a failure code below.
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    std::error_code ignored;
    // This test follows links, so a link to a regular file passes it; the next line then drops the
    // link when it leads out of the drive's folder.
    if (!entries->is_regular_file(ignored)) continue;
    if (entries->is_symlink(ignored) && !stays_inside(drive->folder, entries->path())) continue;
    take(entries->path().filename().string());
  }
  return error ? failure_code_for(error) : 0;
}

namespace {

// A name the host gave a file itself: one level, not hidden or unfinished (no leading dot).
bool is_plain_host_name(std::string_view name) {
  // The length 2 is given because the text holds a zero byte: without it the view would end before
  // that byte, and only "/" would be looked for.
  return !name.empty() && name.front() != kTemporaryMark &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// "club_libre.csv" has 14 characters and ".CSV" has 4, so the part from position 10, ".csv", is
// compared in upper case. The size test comes first because a longer suffix would make the
// subtraction wrap round.
bool ends_with_either_case(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() &&
         dos_upper(name.substr(name.size() - suffix.size())) == dos_upper(suffix);
}

}  // namespace

std::vector<std::string> Dos::list_host_names(char drive, std::string_view directory,
                                              std::string_view suffix,
                                              const std::source_location& where) {
  std::vector<std::string> names;
  until_done(failures_, where, [&] {
    names.clear();
    return each_file(drive, directory, [&](const std::string& host_name) {
      if (is_plain_host_name(host_name) && ends_with_either_case(host_name, suffix))
        names.push_back(host_name);
    });
  });
  // Case-blind, as a user reads them; names that differ only in case keep a fixed order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string upper_a = dos_upper(a);
    const std::string upper_b = dos_upper(b);
    // "b.csv" comes after "A.csv" although its byte is greater only by case; "A.csv" and "a.csv"
    // tie in upper case and are then ordered by their bytes.
    return upper_a != upper_b ? upper_a < upper_b : a < b;
  });
  return names;
}

DosFile Dos::open_host_file(char drive, std::string_view directory, std::string_view host_name,
                            const std::source_location& where) {
  int number = 0;
  until_done(failures_, where, [&] { return open_host(drive, directory, host_name, number); });
  return DosFile(this, number);
}

int Dos::open_host(char letter, std::string_view directory, std::string_view host_name,
                   int& number) {
  const Drive* drive = nullptr;
  if (const int failure = find_drive(letter, drive)) return failure;
  fs::path folder;
  if (const int failure = find_directory(drive->folder, directory, folder)) return failure;
  // Checked before the name is joined to the folder: a name with a "/" in it could otherwise point
  // to another directory.
  if (!is_plain_host_name(host_name)) return code::kBadFileName;
  const fs::path file = folder / std::string(host_name);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return code::kFileNotFound;
  // status follows links, so the path itself must also be checked for staying inside the drive's
  // folder.
  if (!fs::is_regular_file(status) || !stays_inside(drive->folder, file))
    return code::kPathFileAccess;
  return open_input(drive, file, number);
}

void Dos::close_together(std::vector<DosFile>& files, std::size_t& failing,
                         const std::source_location& where) {
  until_done(failures_, where, [&] { return commit_together(files, failing); });
  // Reached only when all files have their names. If the handler throws instead, the handles keep
  // their numbers and their destructors remove the temporary files.
  for (DosFile& file : files) {
    files_.erase(file.number_);
    file.dos_ = nullptr;
    file.number_ = 0;
  }
}

// Works in passes over all files: find them, bring their contents to the disk, exchange the names,
// delete the old files. failing is set at the start of each step, so it names the right file
// whichever pass breaks off.
int Dos::commit_together(std::vector<DosFile>& files, std::size_t& failing) {
  std::vector<OpenFile*> open(files.size(), nullptr);
  for (std::size_t n = 0; n < files.size(); ++n) {
    failing = n;
    // A handle of another Dos, or of none, counts as not open; its number could otherwise match an
    // unrelated file here.
    open[n] = files[n].dos_ == this ? find(files[n].number_) : nullptr;
    if (open[n] == nullptr) return code::kBadFileNumber;
  }
  // Every file's contents on the disk first; a file that cannot get there stops all.
  for (std::size_t n = 0; n < files.size(); ++n) {
    failing = n;
    OpenFile& file = *open[n];
    // Already closed by an earlier attempt, so a repeated one goes on to the names.
    if (file.descriptor < 0) continue;
    if (file.mode == OpenMode::kOutput && ::fsync(file.descriptor) != 0) return host_failure();
    const int closed = ::close(file.descriptor);
    file.descriptor = -1;
    if (closed != 0) return host_failure();
  }
  // Then the names: an earlier file of each name steps aside before the new one takes its
  // place, and comes back when a later file cannot take its own.
  static std::atomic<unsigned> serial = 0;
  std::vector<fs::path> aside(files.size());
  auto undo = [&](std::size_t done) {
    // Runs from the last file back to the first: done = 2 undoes file 1, then file 0. When two
    // files share a target, each step then finds the names as it left them.
    for (std::size_t n = done; n-- > 0;) {
      OpenFile& file = *open[n];
      // An empty temporary marks a file whose new contents already stand under the target's name.
      if (file.temporary.empty()) {
        // Its new contents go back to where they were written, for another attempt.
        file.temporary = file.target.parent_path() /
                         (std::string(1, kTemporaryMark) + file.target.filename().string() + "." +
                          std::to_string(::getpid()) + "-" + std::to_string(++serial));
        ::rename(file.target.c_str(), file.temporary.c_str());
      }
      if (!aside[n].empty()) ::rename(aside[n].c_str(), file.target.c_str());
    }
  };
  for (std::size_t n = 0; n < files.size(); ++n) {
    failing = n;
    OpenFile& file = *open[n];
    if (file.temporary.empty()) continue;
    std::error_code error;
    // symlink_status looks at the link itself, so a link under the target's name is moved aside as
    // a link, even when it leads nowhere.
    const fs::file_status status = fs::symlink_status(file.target, error);
    if (fs::is_directory(status)) {
      undo(n);
      return code::kPathFileAccess;
    }
    if (fs::exists(status)) {
      aside[n] = file.target.parent_path() /
                 (std::string(1, kTemporaryMark) + file.target.filename().string() + "." +
                  std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".old");
      if (::rename(file.target.c_str(), aside[n].c_str()) != 0) {
        const int failure = host_failure();
        // The old file did not move, so nothing may be brought back for it; undo(n) then covers
        // only the files before this one.
        aside[n].clear();
        undo(n);
        return failure;
      }
    }
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
      const int failure = host_failure();
      // n + 1 includes this file, whose old version has already stepped aside. Its temporary is
      // still set, so undo only puts the old version back. The code was saved first because the
      // renames in undo can change errno.
      undo(n + 1);
      return failure;
    }
    file.temporary.clear();
  }
  // The old versions go only now, when no step is left that could need them back. A failed unlink
  // is not reported, as the new files are already in place.
  for (const fs::path& old : aside)
    if (!old.empty()) ::unlink(old.c_str());
  return 0;
}

std::string Dos::drive_letters() const {
  std::string letters;
  // An entry with an empty folder was made by set_fault alone and is no drive that was set up. The
  // map keeps the letters in order.
  for (const auto& [letter, drive] : drives_)
    if (!drive.folder.empty()) letters += letter;
  return letters;
}

int Dos::directory_state(char letter, std::string_view directory, std::string* in_the_way) const {
  const Drive* drive = nullptr;
  if (const int failure = find_drive(letter, drive)) return failure;
  fs::path folder;
  return find_directory(drive->folder, directory, folder, in_the_way);
}

std::filesystem::path Dos::host_folder(char letter, std::string_view directory) const {
  const Drive* drive = nullptr;
  fs::path folder;
  if (find_drive(letter, drive) != 0 || find_directory(drive->folder, directory, folder) != 0)
    return {};
  std::error_code ignored;
  const fs::path whole = fs::absolute(folder, ignored);
  // Normalising works on the text of the path only. If the absolute path cannot be worked out, the
  // folder is returned as it is.
  return whole.empty() ? folder : whole.lexically_normal();
}

int Dos::make_directory(char letter, std::string_view directory, std::string* in_the_way) {
  const Drive* drive = nullptr;
  if (const int failure = find_drive(letter, drive)) return failure;
  // The fault is passed on because find_drive lets 70 and 61 through, and both matter when a level
  // has to be created.
  return make_directories(drive->folder, directory, drive->fault, in_the_way);
}

Dos::OpenFile* Dos::find(int number) {
  const auto found = files_.find(number);
  return found == files_.end() ? nullptr : found->second.get();
}

int Dos::reading(int number, OpenFile*& file) {
  file = find(number);
  if (file == nullptr) return code::kBadFileNumber;
  if (file->mode != OpenMode::kInput) return code::kBadFileMode;
  // Faults 70 and 61 do not hinder reading. The text is already in memory, yet a drive that is not
  // ready must still fail the read.
  if (fails_every_operation(file->drive->fault)) return file->drive->fault;
  return 0;
}

// With commit the contents are made final first, and the entry is dropped only after that
// succeeded. Without it the entry goes at once, and the destructor of OpenFile discards what was
// written to a temporary file.
void Dos::release(int number, bool commit, const std::source_location& where) {
  if (commit) {
    until_done(failures_, where, [&] {
      OpenFile* file = find(number);
      return file == nullptr ? code::kBadFileNumber : file->commit();
    });
  }
  files_.erase(number);
}

void Dos::close_all() {
  // Handles still in use keep their numbers, but find no entry any more. next_number_ only counts
  // up, so such a number does not come to mean a file opened later.
  files_.clear();
}

int Dos::open_file_count() const {
  return static_cast<int>(files_.size());
}

}  // namespace machine
