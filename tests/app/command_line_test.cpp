// The executable as scripts and outside tests drive it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/app/executable.h"
#include "tests/support/harness.h"

namespace {

std::string block_file(const std::vector<std::pair<int, std::string>>& slots) {
  std::array<std::string, 48> lines;
  for (const auto& [slot, text] : slots) lines[static_cast<std::size_t>(slot - 1)] = text;
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

class CommandLine : public ::testing::Test {
 protected:
  qs_test::TempDir dir;
  std::string path(const std::string& name) const { return (dir.path() / name).string(); }
  std::string drive() const { return "--drive C=" + path("c"); }
  void SetUp() override { std::filesystem::create_directories(dir.path() / "c"); }
};

TEST_F(CommandLine, HelpAndVersion) {
  auto help = run_executable("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--printer-fault"), std::string::npos);
  for (const char* status : {"Exit status: 0 ", "3 the key script", "2 unusable", "1 an internal"})
    EXPECT_NE(help.output.find(status), std::string::npos) << status;
  EXPECT_NE(help.output.find("docs/machine-cli.md"), std::string::npos);
  auto version = run_executable("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.output.starts_with("quillsender " QS_VERSION "\n")) << version.output;
}

TEST_F(CommandLine, UnusableInputsExitTwoNamingFileAndLine) {
  dir.write("short.block", std::string(47, '\n'));
  dir.write("escape.block", "ok\n\\q\n" + std::string(46, '\n'));
  dir.write("bad.keys", "abc\n<Nope>\n");
  dir.write("euro.keys", "\xe2\x82\xac");
  dir.write("overlong.keys", "abc\n\xc0\x80\xe0\x81\x81");
  dir.write("empty.keys", "");
  std::filesystem::create_directories(dir.path() / "folder");
  const std::string keys = " --keys " + path("empty.keys") + " NOTEEDIT";
  const struct {
    std::string arguments;
    std::string expected;  // in the message
  } cases[] = {
      {"--bogus", "--bogus"},
      {"WORDPROC", "WORDPROC"},
      {"--block " + path("short.block") + " NOTEEDIT", "short.block"},
      {"--block " + path("escape.block") + " NOTEEDIT", "escape.block:2"},
      {"--block " + path("missing.block") + " NOTEEDIT", "missing.block"},
      {"--keys " + path("bad.keys") + " NOTEEDIT", "bad.keys:2"},
      {"--keys " + path("euro.keys") + " NOTEEDIT", "euro.keys:1"},
      {"--keys " + path("overlong.keys") + " NOTEEDIT",
       "overlong.keys:2: the script is not valid UTF-8"},
      {"--drive-fault C=12 --keys " + path("bad.keys"), "--drive-fault"},
      // A folder where a file is wanted, or a file in a folder that is not there, is found
      // before the run, not after it.
      {"--keys " + path("folder") + " NOTEEDIT", "folder: it is a folder"},
      {"--block " + path("folder") + keys, "folder: it is a folder"},
      {"--block-out " + path("nowhere/out.block") + keys, "--block-out"},
      {"--screen " + path("folder") + keys, "--screen"},
      {"--log " + path("nowhere/log") + keys, "--log"},
      {"--printer " + path("nowhere/PRN") + keys, "nowhere"},
  };
  for (const auto& c : cases) {
    const auto outcome = run_executable(drive() + " " + c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_NE(outcome.output.find(c.expected), std::string::npos)
        << c.arguments << " said: " << outcome.output;
  }
}

TEST_F(CommandLine, KeysRunningOutStopsWithThreeAndWritesEveryFile) {
  dir.write("in.block",
            block_file({{1, "C"}, {16, "YES"}, {31, "back\\\\slash"}, {47, "\\x01\\xFF"}}));
  dir.write("keys", "");
  const auto outcome = run_executable(drive() + " --block " + path("in.block") + " --block-out " +
                                      path("out.block") + " --keys " + path("keys") + " --screen " +
                                      path("screen") + " --log " + path("log") + " NOTEEDIT");
  EXPECT_EQ(outcome.status, 3) << outcome.output;
  // The block as it stood: NOTEEDIT gave its empty second flag "NO", nothing else changed.
  EXPECT_EQ(
      dir.read("out.block"),
      block_file({{1, "C"}, {16, "YES"}, {17, "NO"}, {31, "back\\\\slash"}, {47, "\\x01\\xFF"}}));
  const std::string screen = dir.read("screen");
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 52);
  EXPECT_NE(screen.find("\n--\n"), std::string::npos);
  EXPECT_NE(screen.find("cursor "), std::string::npos);
  const std::string log = dir.read("log");
  EXPECT_TRUE(log.starts_with("start NOTEEDIT\n")) << log;
  EXPECT_TRUE(log.ends_with("keys-exhausted\n")) << log;
}

// A file that cannot be written at stop (a full disk, a name longer than the host allows) is
// named on standard error and ends the run with 4, whether the keys ran out or the program
// chained; every other file is still written.
TEST_F(CommandLine, AFileThatCannotBeWrittenAtStopExitsFourNamingIt) {
  dir.write("exhausted.keys", "");
  dir.write("chain.keys", "<Up><Enter>");  // NOTEEDIT's last item hands back to MAILER
  const std::string too_long = path(std::string(300, 'n'));
  const struct {
    std::string option;
    std::string file;
  } cases[] = {
      {"--block-out", "/dev/full"},
      {"--screen", "/dev/full"},
      {"--log", "/dev/full"},
      {"--block-out", too_long},
  };
  for (const auto& c : cases) {
    for (const char* keys : {"exhausted.keys", "chain.keys"}) {
      std::filesystem::remove(path("written"));
      const std::string other = c.option == "--screen" ? "--log " : "--screen ";
      const auto outcome = run_executable(drive() + " " + c.option + " " + c.file + " " + other +
                                          path("written") + " --keys " + path(keys) + " NOTEEDIT");
      EXPECT_EQ(outcome.status, 4) << c.option << " " << c.file << " " << keys;
      EXPECT_NE(outcome.output.find(c.option + " " + c.file + ": cannot be written"),
                std::string::npos)
          << outcome.output;
      EXPECT_FALSE(dir.read("written").empty()) << c.option << " " << keys;
    }
  }
}

// A block file that fills the disk part-way through being written at stop leaves the earlier file
// of that name whole: a script that reads and writes the same block loses nothing.
TEST_F(CommandLine, ABlockOutThatCannotBeWrittenWholeLeavesTheEarlierFile) {
  std::vector<std::pair<int, std::string>> slots = {{1, "C"}};
  for (int slot = 3; slot <= 47; ++slot) slots.emplace_back(slot, std::string(60, 'A'));
  const std::string earlier = block_file(slots);
  dir.write("block", earlier);
  dir.write("keys", "");
  // Files may grow to 1024 bytes at most (bash and dash count 512 or 1024 bytes a block), and a
  // write past that fails as on a full disk.
  const auto outcome = run_executable(drive() + " --block " + path("block") + " --block-out " +
                                          path("block") + " --keys " + path("keys") + " NOTEEDIT",
                                      {}, "trap '' XFSZ; ulimit -f 1; ");
  EXPECT_EQ(outcome.status, 4) << outcome.output;
  EXPECT_NE(outcome.output.find("--block-out " + path("block") + ": cannot be written"),
            std::string::npos)
      << outcome.output;
  EXPECT_EQ(dir.read("block"), earlier);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 3);  // the block, the keys and drive C's folder: no part left beside them
}

TEST_F(CommandLine, NamedProgramStopsAtItsChainWithZero) {
  // NOTEEDIT's fourth item hands back to MAILER.
  dir.write("keys", "<Up><Enter>");
  const auto outcome =
      run_executable(drive() + " --keys " + path("keys") + " --log " + path("log") +
                     " --block-out " + path("out.block") + " noteedit");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  const std::string log = dir.read("log");
  EXPECT_TRUE(log.ends_with("chain MAILER\n")) << log;
  EXPECT_EQ(log.find("start MAILER"), std::string::npos);
}

TEST_F(CommandLine, LeavingMailerStopsWithZeroAndWritesEveryFile) {
  // The menu's last item leaves the package.
  dir.write("keys", "<Up><Enter>");
  const auto outcome = run_executable(drive() + " --keys " + path("keys") + " --log " +
                                      path("log") + " --block-out " + path("out.block") +
                                      " --screen " + path("screen") + " --printer " + path("PRN"));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  const std::string log = dir.read("log");
  EXPECT_TRUE(log.starts_with("start MAILER\n")) << log;
  EXPECT_EQ(log.find("chain"), std::string::npos) << log;
  EXPECT_EQ(log.find("keys-exhausted"), std::string::npos) << log;
  const std::string block = dir.read("out.block");
  EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 48) << block;
  const std::string screen = dir.read("screen");
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 52);
  EXPECT_TRUE(dir.exists("PRN"));
}

// Only the key script takes "-" for standard input; any other "-" is a file of that name.
TEST_F(CommandLine, ABlockFileNamedDashIsAFile) {
  dir.write("-", block_file({{1, "C"}, {5, "FROM THE FILE"}}));
  dir.write("keys", "");
  const auto outcome =
      run_executable(drive() + " --block - --block-out out.block --keys keys NOTEEDIT < /dev/null",
                     dir.path().string());
  EXPECT_EQ(outcome.status, 3) << outcome.output;
  EXPECT_NE(dir.read("out.block").find("\nFROM THE FILE\n"), std::string::npos)
      << dir.read("out.block");
}

TEST_F(CommandLine, KeysFromStandardInputAndPrinterFileAppended) {
  dir.write("PRN", "before|");
  const auto outcome =
      run_executable("--printer " + path("PRN") + " " + drive() + " --keys - NOTEEDIT < /dev/null");
  EXPECT_EQ(outcome.status, 3) << outcome.output;
  EXPECT_EQ(dir.read("PRN"), "before|");
}

}  // namespace
