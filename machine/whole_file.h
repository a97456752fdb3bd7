// Host files the package writes whole (the kept block, the settings, an exported list, the
// pictures of cards): the new contents go to a file beside the old one and take its place only
// once they are complete, so that a full disk or a killed run never leaves a file cut off.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

// A file being written whole: the pieces go to a new file beside it, which takes the file's
// name at commit. Dropped without a commit (or after a failed write), the new file is removed
// and an earlier file of the name stays as it was. A device or a pipe there already (standard
// output, /dev/null) has no earlier file to keep: it takes the pieces as they come.
class WholeFile {
 public:
  explicit WholeFile(std::filesystem::path file);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // False once any write has failed; the failure is remembered until the end.
  bool write(std::string_view bytes);
  // The file takes its name when every piece was written and is on the disk.
  bool commit();
  // The host's words for the first failure ("No space left on device"); empty when none.
  const std::string& problem() const { return problem_; }
  int error_number() const { return error_number_; }
  // The new file beside the final one, while there is one.
  const std::string& temporary() const { return temporary_; }

  // Removes every new file not yet committed, of every WholeFile of the process: for a signal
  // that ends the process. Safe in a signal handler.
  static void remove_unfinished();

 private:
  void fail(int error_number);
  void keep_in_sight();
  void out_of_sight();

  std::filesystem::path file_;
  std::string temporary_;
  int descriptor_ = -1;
  std::string problem_;
  int error_number_ = 0;
};

// True when the file holds exactly the bytes; false leaves any earlier file as it was, and errno
// says why.
bool write_whole_file(const std::filesystem::path& file, std::string_view bytes);

// Moves a file the package cannot use out of the way, whole, so that nothing written later takes
// its place: FILE.bad, or FILE.bad2, FILE.bad3 ... where that is taken; no file is replaced.
// Returns the new name, or nothing when it could not be moved (errno says why).
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file);

}  // namespace machine
