// Host files written whole: the new contents take the old file's place only when complete.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "machine/whole_file.h"
#include "tests/machine/failure_recorder.h"

namespace {

using machine_test::HostFolder;

std::size_t files_in(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(WholeFile, WritesANewFileAndReplacesAnOldOne) {
  HostFolder folder;
  const auto file = folder.path() / "settings";
  ASSERT_TRUE(machine::write_whole_file(file, "first"));
  EXPECT_EQ(folder.read("settings"), "first");
  ASSERT_TRUE(machine::write_whole_file(file, "second, longer"));
  EXPECT_EQ(folder.read("settings"), "second, longer");
  EXPECT_EQ(files_in(folder.path()), 1u);  // no temporary file stays behind
  EXPECT_FALSE(machine::write_whole_file(folder.path() / "missing" / "settings", "x"));
}

// As on a full disk: the limit lets the new file grow to 8 bytes only.
TEST(WholeFile, AWriteThatFailsLeavesTheEarlierFileAsItWas) {
  HostFolder folder;
  const auto file = folder.path() / "settings";
  ASSERT_TRUE(machine::write_whole_file(file, "the earlier settings"));
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_limit;
  limit.rlim_cur = 8;
  setrlimit(RLIMIT_FSIZE, &limit);
  const bool written = machine::write_whole_file(file, std::string(100, 'N'));
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_EQ(folder.read("settings"), "the earlier settings");
  EXPECT_EQ(files_in(folder.path()), 1u);
}

}  // namespace
