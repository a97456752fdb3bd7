// The screen manager: every command form the programs send, the cases they rely on, and the
// commands it ignores.
#include "machine/screen_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/event_log.h"
#include "machine/screen_library.h"

namespace {

using machine::Cell;
using machine::Colour;
using machine::Grid;

const Grid& testcard() {
  const machine::LibraryScreen* screen = machine::find_library_screen("TESTCARD");
  EXPECT_NE(screen, nullptr);
  return *screen->cells;
}

// A display whose every cell differs from its neighbours and from the test card.
Grid pattern(char base = 'a') {
  Grid grid{};
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      grid[r][c] =
          Cell{static_cast<std::uint8_t>(base + (r + c) % 26),
               Colour{static_cast<std::uint8_t>(r % 16), static_cast<std::uint8_t>(c % 8)}};
    }
  }
  return grid;
}

class ScreenManagerTest : public ::testing::Test {
 protected:
  ScreenManagerTest() {
    log.enable();
    display.set_grid(pattern());
    display.set_cursor(9, 17);
  }

  machine::Display display;
  machine::EventLog log;
  machine::ScreenManager manager{display, log};
};

TEST(ScreenLibrary, FindsScreensByTheirExactName) {
  ASSERT_NE(machine::find_library_screen("TESTCARD"), nullptr);
  EXPECT_EQ(machine::find_library_screen("TESTCARD")->name, "TESTCARD");
  EXPECT_EQ(machine::find_library_screen("testcard"), nullptr);
  EXPECT_EQ(machine::find_library_screen("TESTCARD "), nullptr);
  EXPECT_EQ(machine::find_library_screen(""), nullptr);
}

// Every screen a program sends by name is in the library, so no command of theirs is ignored.
TEST(ScreenLibrary, HoldsEveryScreenTheProgramsSend) {
  for (const char* name :
       {"PRSORT",  "PRPRINT", "PRTOPUT", "STATES",  "ADDRESS", "STAMP", "LOADPCM", "CONFIRM2",
        "30",      "HEADER",  "PERMIT",  "PRTMENU", "LOADP",   "SAVEP", "HELP1",   "POSTMENU",
        "MESSAGE", "LOAD",    "SAVE",    "HELP2",   "006",     "003",   "004",     "MAILER"}) {
    EXPECT_NE(machine::find_library_screen(name), nullptr) << name;
  }
}

TEST(ScreenLibrary, TheTestCardIsWhatItsFileShows) {
  const Grid& card = testcard();
  EXPECT_EQ(card[0][0], (Cell{0xC9, Colour{15, 1}}));          // ╔ bright white on blue
  EXPECT_EQ(card[0][79], (Cell{0xBB, Colour{15, 1}}));         // ╗
  EXPECT_EQ(card[23][0], (Cell{0xC8, Colour{15, 1}}));         // ╚
  EXPECT_EQ(card[1][1], (Cell{' ', Colour{14, 1}}));           // the default: yellow on blue
  EXPECT_EQ(card[7][3], (Cell{0xDA, Colour{0, 3}}));           // ┌ black on cyan
  EXPECT_EQ(card[3][8 + 4 * 10], (Cell{' ', Colour{0, 10}}));  // colour bar 10
  EXPECT_EQ(card[18][3].colour, (Colour{30, 4}));              // blinking yellow on red
  for (int r = 15; r <= 17; ++r) {
    for (int c = 20; c <= 59; ++c) ASSERT_EQ(card[r - 1][c - 1], (Cell{' ', Colour{15, 0}}));
  }
  EXPECT_EQ(card[24][79].ch, ' ');
  EXPECT_EQ(card[21][9].ch, '0');  // the ruler: column 10
  EXPECT_EQ(card[20][9].ch, '1');
}

TEST_F(ScreenManagerTest, AFullScreenCommandShowsTheWholeLibraryScreen) {
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD/"));
  EXPECT_EQ(display.grid(), testcard());
  EXPECT_EQ(display.cursor_row(), 9);  // commands never move the cursor
  EXPECT_EQ(display.cursor_column(), 17);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cmd ~X:S=TESTCARD/"}));
}

TEST_F(ScreenManagerTest, ARegionCommandDrawsTheRectangleAtTheTargetAndNothingElse) {
  const Grid before = display.grid();
  // The single-line box, rows 8-12, columns 4-19, drawn with its top left at row 2, column 50.
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD,(8,4),(12,19),(2,50)/"));
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const bool inside = r >= 2 && r <= 6 && c >= 50 && c <= 65;
      const Cell expected =
          inside ? testcard()[r - 2 + 8 - 1][c - 50 + 4 - 1] : before[r - 1][c - 1];
      ASSERT_EQ(display.at(r, c), expected) << r << "," << c;
    }
  }
  EXPECT_EQ(display.at(2, 50).ch, 0xDA);  // ┌
  EXPECT_EQ(display.at(6, 65).ch, 0xD9);  // ┘
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cmd ~X:S=TESTCARD,(8,4),(12,19),(2,50)/"}));
}

TEST_F(ScreenManagerTest, TheDotSeparatorFormIsARegionCommand) {
  machine::Display other;
  other.set_grid(pattern());
  machine::EventLog other_log;
  machine::ScreenManager other_manager{other, other_log};
  EXPECT_TRUE(other_manager.execute("~X:S=TESTCARD,(11,1),(24,80),(11,1)/"));
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD,(11,1),(24,80).(11,1)/"));
  EXPECT_EQ(display.grid(), other.grid());
  EXPECT_EQ(display.at(24, 1).ch, 0xC8);
  EXPECT_EQ(display.at(10, 1), pattern()[9][0]);
  EXPECT_EQ(display.at(25, 1), pattern()[24][0]);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cmd ~X:S=TESTCARD,(11,1),(24,80).(11,1)/"}));
}

TEST_F(ScreenManagerTest, SameSourceAndTargetCornersChangeOnlyThatRectangle) {
  const Grid before = display.grid();
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD,(3,72),(18,80),(3,72)/"));
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const bool inside = r >= 3 && r <= 18 && c >= 72;
      ASSERT_EQ(display.at(r, c), inside ? testcard()[r - 1][c - 1] : before[r - 1][c - 1])
          << r << "," << c;
    }
  }
}

TEST_F(ScreenManagerTest, ASingleCellAndTheWholeDisplayAreRegionsToo) {
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD,(1,1),(1,1),(25,80)/"));
  EXPECT_EQ(display.at(25, 80), testcard()[0][0]);
  EXPECT_EQ(display.at(25, 79), pattern()[24][78]);
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD,(1,1),(25,80),(1,1)/"));
  EXPECT_EQ(display.grid(), testcard());
}

TEST_F(ScreenManagerTest, SaveAndRestore) {
  const Grid saved = display.grid();
  EXPECT_TRUE(manager.execute("~X:B=#2/"));
  display.set_grid(pattern('A'));
  EXPECT_TRUE(manager.execute("~X:S=#2/"));
  EXPECT_EQ(display.grid(), saved);
  EXPECT_EQ(display.cursor_row(), 9);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cmd ~X:B=#2/", "cmd ~X:S=#2/"}));
}

TEST_F(ScreenManagerTest, TheTwoBuffersAreSeparate) {
  const Grid first = display.grid();
  EXPECT_TRUE(manager.execute("~X:B=#1/"));
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD/"));
  EXPECT_TRUE(manager.execute("~X:B=#2/"));
  EXPECT_TRUE(manager.execute("~X:S=#1/"));
  EXPECT_EQ(display.grid(), first);
  EXPECT_TRUE(manager.execute("~X:S=#2/"));
  EXPECT_EQ(display.grid(), testcard());
}

TEST_F(ScreenManagerTest, ASaveWithPlusIsASaveIntoTheBuffer) {
  const Grid before = display.grid();
  EXPECT_TRUE(manager.execute("~X:B+#1/"));
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD/"));
  EXPECT_TRUE(manager.execute("~X:S=#1/"));
  EXPECT_EQ(display.grid(), before);  // exactly as before the help page
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"cmd ~X:B+#1/", "cmd ~X:S=TESTCARD/", "cmd ~X:S=#1/"}));
}

TEST_F(ScreenManagerTest, ARestoreAfterAFullScreenBringsBackTheSavedDisplay) {
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD/"));
  display.at(5, 5) = Cell{'!', Colour{14, 0}};  // a program's own text on the screen
  const Grid saved = display.grid();
  EXPECT_TRUE(manager.execute("~X:B=#2/"));
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD,(8,4),(12,19),(10,30)/"));  // a box
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD/"));
  EXPECT_TRUE(manager.execute("~X:S=#2/"));
  EXPECT_EQ(display.grid(), saved);
  EXPECT_NE(display.grid(), testcard());
}

TEST_F(ScreenManagerTest, ABufferKeepsItsContentUntilTheNextSave) {
  const Grid first = display.grid();
  EXPECT_TRUE(manager.execute("~X:B=#1/"));
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD/"));
  EXPECT_TRUE(manager.execute("~X:S=#1/"));
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD/"));
  EXPECT_TRUE(manager.execute("~X:S=#1/"));  // restored twice, same content
  EXPECT_EQ(display.grid(), first);
}

TEST_F(ScreenManagerTest, ANeverSavedBufferHoldsABlankDisplay) {
  EXPECT_TRUE(manager.execute("~X:S=#2/"));
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(display.at(r, c), (Cell{' ', Colour{7, 0}}));
  }
  EXPECT_EQ(display.cursor_row(), 9);
}

// Every command here is ignored: nothing changes and the log says so.
TEST_F(ScreenManagerTest, IgnoredCommandsChangeNothing) {
  const Grid saved = pattern('K');
  display.set_grid(saved);
  ASSERT_TRUE(manager.execute("~X:B=#1/"));
  ASSERT_TRUE(manager.execute("~X:B=#2/"));
  display.set_grid(pattern());
  const Grid before = display.grid();
  log = machine::EventLog{};
  log.enable();

  const std::vector<std::string> ignored = {
      // no such library screen
      "~X:S=NOSUCH/",
      "~X:S=testcard/",
      "~X:S=TESTCARD /",
      "~X:S=NOSUCH,(1,1),(2,2),(3,3)/",
      // outside the display
      "~X:S=TESTCARD,(0,1),(2,2),(3,3)/",
      "~X:S=TESTCARD,(1,0),(2,2),(3,3)/",
      "~X:S=TESTCARD,(1,1),(26,2),(1,1)/",
      "~X:S=TESTCARD,(1,1),(2,81),(1,1)/",
      "~X:S=TESTCARD,(1,1),(2,2),(0,3)/",
      "~X:S=TESTCARD,(1,1),(2,2),(3,0)/",
      "~X:S=TESTCARD,(1,1),(8,51),(20,15)/",  // the box would run past row 25
      "~X:S=TESTCARD,(1,1),(8,51),(10,31)/",  // ... past column 80
      "~X:S=TESTCARD,(1,1),(1,1),(26,1)/",
      "~X:S=TESTCARD,(1,1),(1,1),(1,81)/",
      // corners the wrong way round
      "~X:S=TESTCARD,(5,1),(4,2),(1,1)/",
      "~X:S=TESTCARD,(1,5),(2,4),(1,1)/",
      // no such buffer
      "~X:B=#3/",
      "~X:B=#0/",
      "~X:S=#3/",
      "~X:S=#0/",
      "~X:B+#3/",
      // malformed
      "",
      "~",
      "~X:",
      "~X:S=/",
      "~X:S=",
      "~X:S=TESTCARD",
      "X:S=TESTCARD/",
      "~x:s=TESTCARD/",
      "~X:S=TESTCARD/ ",
      " ~X:S=TESTCARD/",
      "~X:S=TESTCARD//",
      "~X:S=TESTCARD,/",
      "~X:S=TESTCARD,(1,1),(2,2)/",
      "~X:S=TESTCARD,(1,1),(2,2),(3,3)",
      "~X:S=TESTCARD,(1,1),(2,2),(3,3)/x",
      "~X:S=TESTCARD,( 1,1),(2,2),(3,3)/",
      "~X:S=TESTCARD,(1, 1),(2,2),(3,3)/",
      "~X:S=TESTCARD,(1,1).(2,2),(3,3)/",
      "~X:S=TESTCARD.(1,1),(2,2),(3,3)/",
      "~X:S=TESTCARD,(1,1),(2,2);(3,3)/",
      "~X:S=TESTCARD,(1,1),(2,2),(3,3),(4,4)/",
      "~X:S=TESTCARD,(-1,1),(2,2),(3,3)/",
      "~X:S=TESTCARD,(+1,1),(2,2),(3,3)/",
      "~X:S=TESTCARD,(1,1),(2,2),(3,3 )/",
      "~X:S=TESTCARD,(1,1),(2,2),(99999,3)/",
      "~X:S=TESTCARD,1,1,2,2,3,3/",
      "~X:B=1/",
      "~X:B=#/",
      "~X:B=#1",
      "~X:B#1/",
      "~X:B-#1/",
      "~X:B=#1 /",
      "~X:S=#/",
      "~X:S=#1",
      "~X:S=#A/",
      "~X:S=#1,(1,1),(2,2),(3,3)/",
      "~X:C=#1/",
      "~X:S=#01x/",
      std::string("~X:S=TESTCARD/\0", 15),
      std::string("~X:S=\x01/"),
  };
  for (const std::string& command : ignored) {
    EXPECT_FALSE(manager.execute(command)) << machine::escape_bytes(command);
    ASSERT_EQ(display.grid(), before) << machine::escape_bytes(command);
    EXPECT_EQ(log.lines().back(), "cmd-ignored " + machine::escape_bytes(command));
  }
  EXPECT_EQ(log.lines().size(), ignored.size());
  EXPECT_EQ(display.cursor_row(), 9);
  EXPECT_EQ(display.cursor_column(), 17);
  // The buffers still hold what was saved.
  EXPECT_TRUE(manager.execute("~X:S=#1/"));
  EXPECT_EQ(display.grid(), saved);
  EXPECT_TRUE(manager.execute("~X:S=#2/"));
  EXPECT_EQ(display.grid(), saved);
}

TEST_F(ScreenManagerTest, TheLogEscapesTheCommandText) {
  EXPECT_FALSE(manager.execute("~X:S=A\\B\xC9/"));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cmd-ignored ~X:S=A\\\\B\\xC9/"}));
}

TEST_F(ScreenManagerTest, LeadingZerosAreStillDecimal) {
  EXPECT_TRUE(manager.execute("~X:S=TESTCARD,(08,04),(012,19),(2,050)/"));
  EXPECT_EQ(display.at(2, 50).ch, 0xDA);
  EXPECT_TRUE(manager.execute("~X:B=#01/"));
}

}  // namespace
