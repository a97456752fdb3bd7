// After a load or a save, HEADEDIT's main screen and NOTEEDIT's menu say in one line what was
// done, with the file's full name, until the next key.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace {

struct Done {
  const char* what;
  std::string program, directory, keys;
  int row, column;
  std::string said;
  machine::Colour colour;
};

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(DoneLine, ALoadOrSaveSaysWhatItDidUntilTheNextKey) {
  const Done cases[] = {
      {"a header saved",
       "HEADEDIT",
       "",
       "<Down><Down><Enter>GARDEN<Enter>",
       22,
       5,
       "SAVED TO C:\\GARDEN.RPL",
       {15, 0}},
      {"a header loaded",
       "HEADEDIT",
       "CLUB",
       "<Down><Enter>SPRING<Enter>",
       22,
       5,
       "LOADED FROM C:\\CLUB\\SPRING.RPL",
       {15, 0}},
      {"a message saved",
       "NOTEEDIT",
       "CLUB",
       "<Down><Down><Enter>GARDEN<Enter>",
       19,
       7,
       "SAVED TO C:\\CLUB\\GARDEN.MSS",
       {14, 1}},
      {"a message loaded",
       "NOTEEDIT",
       "",
       "<Down><Enter>spring<Enter>",
       19,
       7,
       "LOADED FROM C:\\SPRING.MSS",
       {14, 1}},
  };
  for (const Done& c : cases) {
    qs_test::Disk disk(c.program);
    const std::string folder = c.directory.empty() ? "" : c.directory + "/";
    disk.folder().write(folder + "SPRING.RPL", " 1 \r\nA,B,C,D,E,F,G,H,I,J\r\n");
    std::string message = " 1 \r\n";
    for (int line = 1; line <= 13; ++line) message += "LINE " + std::to_string(line) + "\r\n";
    disk.folder().write(folder + "SPRING.MSS", message);
    machine::CommonBlock block;
    block[1] = "C";
    block[2] = c.directory;
    const auto done = disk.run(c.keys, block);
    EXPECT_EQ(trimmed(done.text(c.row, c.column, 72)), c.said) << c.what;
    EXPECT_EQ(done.colour(c.row, c.column), c.colour) << c.what;
    // Any key takes it away, and does what it does there: Down moves the bar.
    const auto next = disk.run(c.keys + "<Down>", block);
    EXPECT_EQ(trimmed(next.text(c.row, c.column, 72)), "") << c.what;
    EXPECT_NE(next.screen, done.screen) << c.what;
  }
}

// What did not happen is not said: a load of a file that is not there, or a prompt left with Q.
TEST(DoneLine, NothingIsSaidWhereNothingWasDone) {
  const struct {
    std::string program;
    int row, column;
  } programs[] = {{"HEADEDIT", 22, 5}, {"NOTEEDIT", 19, 7}};
  for (const auto& p : programs) {
    qs_test::Disk disk(p.program);
    machine::CommonBlock block;
    block[1] = "C";
    for (const std::string keys : {"<Down><Enter>NONE<Enter>", "<Down><Down><Enter>Q<Enter>"}) {
      const auto result = disk.run(keys, block);
      EXPECT_EQ(result.exit_status, 3) << p.program << " " << keys;  // back on its menu
      EXPECT_EQ(trimmed(result.text(p.row, p.column, 72)), "") << p.program << " " << keys;
    }
  }
}

}  // namespace
