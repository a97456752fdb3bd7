// A drive on a folder the user may not write in: the executable treats it as a write-protected
// disk. Root writes in any folder, so as root the run is made as an unprivileged user.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Runs the executable (a copy of it in the folder, which the plain user can reach wherever the
// build stands) with the arguments, as the user nobody when this process is root; returns its
// exit status, or -1.
int run_as_plain_user(const fs::path& folder, const std::vector<std::string>& arguments) {
  const fs::path copy = folder / "quillsender";
  std::error_code error;
  fs::copy_file(QS_EXECUTABLE, copy, fs::copy_options::overwrite_existing, error);
  if (error) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(126);
    std::vector<char*> argv;
    std::string executable = copy.string();
    argv.push_back(executable.data());
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string block_with_drive_c() {
  std::string text = "C\n";
  for (int slot = 2; slot <= 48; ++slot) text += "\n";
  return text;
}

TEST(ReadOnlyDrive, LoadsListingsAndTheDriveCheckWorkAndASaveReportsWriteProtected) {
  qs_test::TempDir dir;
  const fs::path drive = dir.path() / "drive";
  const fs::path out = dir.path() / "out";
  fs::create_directories(drive);
  fs::create_directories(out);
  dir.write("drive/INTAL.MSS", "");
  dir.write("drive/OLD.MSS", " 1 \r\nFROM A READ-ONLY DISK\r\n" + std::string(24, '\n'));
  // NOTEEDIT: load OLD, then save under a new name.
  dir.write("keys", "<Down><Enter>OLD<Enter><Down><Down><Enter>NEW<Enter>");
  dir.write("block", block_with_drive_c());
  fs::permissions(out, fs::perms::all);  // the outputs are written by the plain user
  fs::permissions(drive, fs::perms::owner_write, fs::perm_options::remove);
  if (geteuid() != 0 && access(drive.c_str(), W_OK) == 0)
    GTEST_SKIP() << "this platform cannot make a folder read-only";

  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const int status = run_as_plain_user(
      dir.path(),
      {"--drive", "C=" + drive.string(), "--block", (dir.path() / "block").string(), "--keys",
       (dir.path() / "keys").string(), "--block-out", (out / "block").string(), "--screen",
       (out / "screen").string(), "--log", (out / "log").string(), "NOTEEDIT"});
  fs::permissions(drive, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(status, 3) << "the run did not stop at the disk prompt";

  const std::string block = dir.read("out/block");
  EXPECT_NE(block.find("\nFROM A READ-ONLY DISK\n"), std::string::npos) << block;
  const std::string log = dir.read("out/log");
  EXPECT_NE(log.find(" E0 OLD.MSS\n"), std::string::npos) << "the listing shows the files";
  EXPECT_NE(log.find("text 18 20 E0  DISK WRITE PROTECTED\n"), std::string::npos) << log;
  EXPECT_NE(log.find("text 12 20 E0 ENTER SPACE BAR WHEN READY\n"), std::string::npos) << log;
  EXPECT_FALSE(dir.exists("drive/NEW.MSS"));
  EXPECT_EQ(dir.read("drive/INTAL.MSS"), "");
}

}  // namespace
