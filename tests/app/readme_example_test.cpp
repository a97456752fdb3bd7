// The README's scripting example, run as a user would paste it into a shell.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "machine/block.h"
#include "tests/support/harness.h"

namespace {

// The shell lines of the first fenced block under the heading.
std::string example_under(const std::string& heading) {
  std::ifstream readme(std::filesystem::path(QS_SOURCE_DIR) / "README.md");
  std::string script;
  bool under = false;
  int fences = 0;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("## ")) under = line == heading;
    if (!under) continue;
    if (line == "```") {
      if (++fences == 2) break;
      continue;
    }
    if (fences == 1) script += line + "\n";
  }
  return script;
}

TEST(ReadmeExample, TheScriptingExampleWorksAsWritten) {
  const std::string script = example_under("## Scripting a run");
  ASSERT_NE(script.find("quillsender NOTEEDIT"), std::string::npos) << script;
  qs_test::TempDir folder;
  folder.write("example.sh", script);
  const std::string bin = std::filesystem::path(QS_EXECUTABLE).parent_path().string();
  const std::string command = "cd '" + folder.path().string() + "' && PATH='" + bin +
                              "':\"$PATH\" sh -e example.sh >output.txt 2>&1";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0) << folder.read("output.txt");

  // The message loaded from the example's file came back in the block.
  machine::CommonBlock block;
  machine::InputError error;
  ASSERT_TRUE(machine::read_block_file(folder.read("block-out.txt"), block, error))
      << error.message;
  EXPECT_EQ(block[1], "C");
  EXPECT_EQ(block[18], "HELLO FROM THE GARDEN CLUB");
  EXPECT_TRUE(folder.exists("screen.txt"));
}

}  // namespace
