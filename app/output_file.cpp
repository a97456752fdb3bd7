/*
 * Commits a WholeFile only after its write succeeded, and answers a failure with a reason that is
 * never empty.
 */
#include "app/output_file.h"

#include "machine/whole_file.h"

namespace app {

std::string write_output_file(const std::filesystem::path& path, const std::string& bytes) {
  machine::WholeFile file(path);
  if (file.write(bytes) && file.commit()) return {};
  return file.problem().empty() ? "the file could not be written whole" : file.problem();
}

}  // namespace app
