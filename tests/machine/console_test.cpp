// The console: cursor, colours, text output, line ends, the pending wrap, scrolling, the text
// window and the command channel.
#include "machine/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/event_log.h"
#include "machine/failure.h"
#include "machine/screen_library.h"
#include "machine/screen_manager.h"

namespace {

using machine::Cell;
using machine::Colour;
using machine::LineEnd;

// Gives each test a fresh display, log and console. The helpers read and write the display
// directly, so expectations do not depend on the console under test. Declaration order matters:
// the screen manager is built from the display and the log, and the console from those two, the
// manager and the failure reporter.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { log.enable(); }

  // The n cells from column c of row r, as bytes.
  std::string text(int r, int c = 1, int n = 80) const {
    // Reads along one row without wrapping, so c + n - 1 must not pass 80.
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(display.at(r, c + i).ch);
    return out;
  }
  // Writes a distinct marker line into every row (without the console), so moves show.
  void fill_rows() {
    for (int r = 1; r <= 25; ++r) {
      const std::string marker = "ROW" + std::to_string(r);
      for (int c = 1; c <= 80; ++c) {
        // Columns count from 1 and string positions from 0, hence c - 1. Green on black is a
        // colour no test here prints or clears with, so a cell that was touched can be told from
        // one that was not.
        display.at(r, c) = Cell{
            static_cast<std::uint8_t>(c <= static_cast<int>(marker.size()) ? marker[c - 1] : '.'),
            Colour{2, 0}};
      }
    }
  }
  // Must build the same 80 characters as fill_rows: row 5 is "ROW5" and 76 dots, row 10 is "ROW10"
  // and 75.
  static std::string marker_row(int r) {
    std::string marker = "ROW" + std::to_string(r);
    return marker + std::string(80 - marker.size(), '.');
  }
  std::string blank_row() const { return std::string(80, ' '); }

  machine::Display display;
  machine::EventLog log;
  machine::Failures failures;
  machine::ScreenManager screens{display, log};
  machine::Console console{display, screens, log, failures};
};

TEST_F(ConsoleTest, StartsBlankWhiteOnBlackWithTheCursorHomeAndVisible) {
  for (int r = 1; r <= 25; ++r) {
    // ASSERT stops at the first wrong cell; EXPECT could report up to 2000 failures.
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(display.at(r, c), (Cell{' ', Colour{7, 0}}));
  }
  EXPECT_EQ(display.cursor_row(), 1);
  EXPECT_EQ(display.cursor_column(), 1);
  EXPECT_TRUE(display.cursor_visible());
  EXPECT_EQ(console.colour(), (Colour{7, 0}));
}

TEST_F(ConsoleTest, PrintWritesAtTheCursorInTheColourAndLogsWhereAndHow) {
  console.set_colour(14, 0);
  console.locate(3, 5);
  console.print("HELLO");
  EXPECT_EQ(text(3, 5, 5), "HELLO");
  EXPECT_EQ(display.at(3, 5).colour, (Colour{14, 0}));
  EXPECT_EQ(display.at(3, 9).colour, (Colour{14, 0}));
  // HELLO fills columns 5 to 9, so column 10 must keep its starting colour as well as its blank.
  EXPECT_EQ(display.at(3, 10), (Cell{' ', Colour{7, 0}}));
  EXPECT_EQ(console.cursor_row(), 3);
  EXPECT_EQ(console.cursor_column(), 10);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"text 3 5 E0 HELLO"}));
}

TEST_F(ConsoleTest, TheLogNamesBlinkingColoursAndEscapesTheText) {
  // Adding 16 to the foreground makes it blink. The log writes the sum 31 as the single character
  // V, as it writes 14 as E; the 4 after it is the background.
  console.set_colour(16 + 15, 4);
  console.locate(1, 1);
  console.print("A\\B\x01\xC9");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"text 1 1 V4 A\\\\B\\x01\\xC9"}));
  // The backslash takes one cell, column 2, so B is in column 3. It is doubled in the log alone.
  EXPECT_EQ(display.at(1, 3).ch, 'B');
  EXPECT_EQ(display.at(1, 4).ch, 0x01);
  EXPECT_EQ(display.at(1, 5).ch, 0xC9);
  EXPECT_TRUE(display.at(1, 5).colour.blinking());
}

TEST_F(ConsoleTest, EmptyTextLogsNothing) {
  console.print("");
  // Empty text still gets its line end: the cursor moves to row 2 although nothing is logged.
  console.print_line();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(console.cursor_row(), 2);
  EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(ConsoleTest, ControlBytesAreWrittenAsTheyAreNotObeyed) {
  console.locate(5, 10);
  // Six bytes, six cells: the cursor goes from column 10 to 16, and neither CR nor LF moves it to
  // another column or row.
  console.print("A\rB\nC\x07");
  EXPECT_EQ(text(5, 10, 6), std::string("A\rB\nC\x07"));
  EXPECT_EQ(console.cursor_row(), 5);
  EXPECT_EQ(console.cursor_column(), 16);
  EXPECT_EQ(log.lines().back(), "text 5 10 70 A\\x0DB\\x0AC\\x07");
}

TEST_F(ConsoleTest, ALineEndMovesToColumnOneOfTheNextRow) {
  console.locate(4, 20);
  console.print("ONE", LineEnd::kYes);
  EXPECT_EQ(console.cursor_row(), 5);
  EXPECT_EQ(console.cursor_column(), 1);
  console.print_line("TWO");
  EXPECT_EQ(text(5, 1, 3), "TWO");
  EXPECT_EQ(console.cursor_row(), 6);
  EXPECT_EQ(console.cursor_column(), 1);
  // The line end is not part of the logged text.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"text 4 20 70 ONE", "text 5 1 70 TWO"}));
}

TEST_F(ConsoleTest, ALineEndAtRow25ScrollsTheWholeDisplayUp) {
  fill_rows();
  console.set_colour(15, 1);
  console.locate(25, 1);
  console.print_line("LAST");
  for (int r = 1; r <= 23; ++r) EXPECT_EQ(text(r), marker_row(r + 1)) << "row " << r;
  // The text is written on row 25 first and then moves up with it. LAST covers "ROW2", so the "5"
  // of the old marker and its dots remain behind it.
  EXPECT_EQ(text(24), "LAST" + marker_row(25).substr(4));
  EXPECT_EQ(text(25), blank_row());
  EXPECT_EQ(display.at(25, 1).colour, (Colour{15, 1}));  // the new row in the current colour
  EXPECT_EQ(display.at(25, 80).colour, (Colour{15, 1}));
  EXPECT_EQ(console.cursor_row(), 25);
  EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(ConsoleTest, ScrollingStaysInsideTheTextWindow) {
  fill_rows();
  console.set_text_window(3, 17);
  console.set_colour(14, 0);
  console.locate(17, 1);
  console.print_line("BOTTOM");
  EXPECT_EQ(text(1), marker_row(1));
  EXPECT_EQ(text(2), marker_row(2));
  // Row 3 falls out at the top of the window, not into row 2. Rows 4 to 17 each move up one, and
  // row 17 is left blank in the current colour.
  for (int r = 3; r <= 15; ++r) EXPECT_EQ(text(r), marker_row(r + 1)) << "row " << r;
  EXPECT_EQ(text(16), "BOTTOM" + marker_row(17).substr(6));
  EXPECT_EQ(text(17), blank_row());
  EXPECT_EQ(display.at(17, 40).colour, (Colour{14, 0}));
  for (int r = 18; r <= 25; ++r) EXPECT_EQ(text(r), marker_row(r)) << "row " << r;
  EXPECT_EQ(console.cursor_row(), 17);
  EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(ConsoleTest, ALongListingRunsInTheWindowAndLeavesTheRestAlone) {
  fill_rows();
  console.set_text_window(3, 18);
  // Besides blanking the window, this puts the cursor on its first row, so FILE1 lands on row 3.
  console.cls();
  for (int i = 1; i <= 40; ++i) console.print_line("FILE" + std::to_string(i));
  // The last line end left the bottom row blank; the 15 rows above hold the last 15 names.
  for (int r = 3; r <= 17; ++r) {
    // FILE16 is the first name on row 18, and its line end starts the scrolling. After 40 names
    // FILE40 stands on row 17 and FILE26 on row 3, hence r + 23.
    const std::string name = "FILE" + std::to_string(r + 23);
    EXPECT_EQ(text(r), name + std::string(80 - name.size(), ' ')) << "row " << r;
  }
  EXPECT_EQ(text(18), blank_row());
  EXPECT_EQ(text(1), marker_row(1));
  EXPECT_EQ(text(2), marker_row(2));
  for (int r = 19; r <= 25; ++r) EXPECT_EQ(text(r), marker_row(r)) << "row " << r;
}

TEST_F(ConsoleTest, WritingPastColumn80GoesOnAtColumnOneOfTheNextRow) {
  console.locate(1, 75);
  console.print("ABCDEFGHIJ");
  // Columns 75 to 80 take six characters and the other four go to row 2, leaving the cursor at
  // column 5. The log keeps one entry with the starting position, not one per row.
  EXPECT_EQ(text(1, 75, 6), "ABCDEF");
  EXPECT_EQ(text(2, 1, 4), "GHIJ");
  EXPECT_EQ(console.cursor_row(), 2);
  EXPECT_EQ(console.cursor_column(), 5);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"text 1 75 70 ABCDEFGHIJ"}));
}

TEST_F(ConsoleTest, AfterColumn80TheWrapIsPendingUntilTheNextCharacter) {
  console.locate(10, 71);
  console.print("0123456789");
  EXPECT_EQ(text(10, 71, 10), "0123456789");
  EXPECT_EQ(console.cursor_row(), 10);  // still on the row: nothing moved yet
  EXPECT_EQ(console.cursor_column(), 80);
  EXPECT_EQ(text(11), blank_row());
  console.print("X");
  EXPECT_EQ(display.at(11, 1).ch, 'X');
  // The pending wrap is carried out before the position is logged, so the entry says 11 1, not 10
  // 80.
  EXPECT_EQ(log.lines().back(), "text 11 1 70 X");
  EXPECT_EQ(console.cursor_row(), 11);
  EXPECT_EQ(console.cursor_column(), 2);
}

TEST_F(ConsoleTest, ALineEndRightAfterColumn80AdvancesOnlyOneRow) {
  console.locate(10, 1);
  // The line end uses up the pending wrap. If both took effect, a full-width rule would leave an
  // empty row below it.
  console.print_line(std::string(80, '='));
  EXPECT_EQ(console.cursor_row(), 11);
  EXPECT_EQ(console.cursor_column(), 1);
  console.print_line("NEXT");
  EXPECT_EQ(text(11, 1, 4), "NEXT");
  EXPECT_EQ(console.cursor_row(), 12);
}

TEST_F(ConsoleTest, LocateCancelsAPendingWrap) {
  console.locate(5, 80);
  console.print("Z");
  // The wrap left by Z must not carry over to the new position, or Q would miss row 7, column 3.
  // The blank row 6 shows that it did not take place at the old position either.
  console.locate(7, 3);
  console.print("Q");
  EXPECT_EQ(display.at(7, 3).ch, 'Q');
  EXPECT_EQ(text(6), blank_row());
}

TEST_F(ConsoleTest, AWrapAtTheBottomOfTheAreaScrollsIt) {
  fill_rows();
  console.locate(25, 79);
  console.print("ABC");
  // A and B fill columns 79 and 80 of row 25. C then forces the wrap, which scrolls them to row 24
  // before C is written on the fresh bottom row.
  EXPECT_EQ(text(24, 79, 2), "AB");
  EXPECT_EQ(display.at(25, 1).ch, 'C');
  EXPECT_EQ(text(25, 2, 79), std::string(79, ' '));
  EXPECT_EQ(text(1), marker_row(2));
}

TEST_F(ConsoleTest, FillingRow25ToColumn80DoesNotScrollByItself) {
  fill_rows();
  console.locate(25, 1);
  // The wrap stays pending, so a full bottom line can be drawn without losing row 1. A further
  // character or a line end would scroll.
  console.print(std::string(80, '#'));
  EXPECT_EQ(text(25), std::string(80, '#'));
  EXPECT_EQ(text(1), marker_row(1));
}

TEST_F(ConsoleTest, AWrapAtTheBottomOfTheWindowScrollsOnlyTheWindow) {
  fill_rows();
  console.set_text_window(3, 17);
  console.locate(17, 78);
  console.print("WXYZ");
  // W, X and Y fill columns 78 to 80 of row 17 and move up when Z wraps. Rows 2 and 18, just
  // outside the window, show that the scroll stops at both edges.
  EXPECT_EQ(text(16, 78, 3), "WXY");
  EXPECT_EQ(display.at(17, 1).ch, 'Z');
  EXPECT_EQ(text(3), marker_row(4));
  EXPECT_EQ(text(2), marker_row(2));
  EXPECT_EQ(text(18), marker_row(18));
}

TEST_F(ConsoleTest, ClsClearsTheDisplayInTheCurrentColour) {
  fill_rows();
  console.set_colour(14, 1);
  // Moves the cursor away from home first, so the check for row 1, column 1 proves that cls put it
  // there.
  console.locate(9, 9);
  console.cls();
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(display.at(r, c), (Cell{' ', Colour{14, 1}}));
  }
  EXPECT_EQ(console.cursor_row(), 1);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cls"}));
}

TEST_F(ConsoleTest, ClsInAWindowClearsOnlyTheWindow) {
  fill_rows();
  console.set_text_window(3, 17);
  console.set_colour(15, 1);
  console.cls();
  EXPECT_EQ(text(1), marker_row(1));
  EXPECT_EQ(text(2), marker_row(2));
  for (int r = 3; r <= 17; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(display.at(r, c), (Cell{' ', Colour{15, 1}}));
  }
  for (int r = 18; r <= 25; ++r) EXPECT_EQ(text(r), marker_row(r));
  // Home is the window's first row, not row 1 of the display.
  EXPECT_EQ(console.cursor_row(), 3);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cls"}));
}

TEST_F(ConsoleTest, SettingAndReleasingTheWindowClearNothing) {
  fill_rows();
  console.set_text_window(3, 17);
  console.release_text_window();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(text(r), marker_row(r));
  EXPECT_TRUE(log.lines().empty());
  // After the release the whole display scrolls again.
  console.locate(17, 1);
  // Row 17 was the bottom of the window. With the window released a line end there steps to row
  // 18, and only row 25 scrolls.
  console.print_line();
  EXPECT_EQ(console.cursor_row(), 18);
  console.locate(25, 1);
  console.print_line();
  EXPECT_EQ(text(1), marker_row(2));
}

TEST_F(ConsoleTest, OutsideTheWindowNothingScrolls) {
  fill_rows();
  console.set_text_window(3, 17);
  console.locate(25, 1);
  // Row 25 lies below the window, so the line end has nowhere to go: the cursor returns to column
  // 1 of the same row and nothing moves up.
  console.print_line("X");
  EXPECT_EQ(console.cursor_row(), 25);
  EXPECT_EQ(console.cursor_column(), 1);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(text(r), marker_row(r));
  // Above the window a line end walks down into it.
  console.locate(2, 1);
  console.print_line();
  EXPECT_EQ(console.cursor_row(), 3);
}

TEST_F(ConsoleTest, PrintNumberUsesTheNumberForm) {
  console.locate(2, 2);
  // A positive number has a space where the minus would stand, and both forms end in a space. " 42
  // " takes columns 2 to 5, so the next number starts at column 6; -0.5 loses the zero before its
  // point.
  console.print_number(42);
  console.print_number(-0.5, LineEnd::kYes);
  EXPECT_EQ(text(2, 2, 8), " 42 -.5 ");
  EXPECT_EQ(console.cursor_row(), 3);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"text 2 2 70  42 ", "text 2 6 70 -.5 "}));
}

TEST_F(ConsoleTest, ShowCursorSetsTheVisibility) {
  console.show_cursor(false);
  EXPECT_FALSE(display.cursor_visible());
  console.show_cursor(true);
  EXPECT_TRUE(display.cursor_visible());
}

TEST_F(ConsoleTest, TheDisplayCursorFollowsTheConsole) {
  console.locate(12, 34);
  EXPECT_EQ(display.cursor_row(), 12);
  EXPECT_EQ(display.cursor_column(), 34);
  console.print("AB");
  EXPECT_EQ(display.cursor_column(), 36);
}

TEST_F(ConsoleTest, LocateOutsideTheDisplayFailsWithCode5) {
  // One step past each edge: row 0, row 26, column 0 and column 81.
  for (auto [row, column] : std::vector<std::pair<int, int>>{{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      console.locate(row, column);
      // Reached only when locate returns. With no handler set, the failure has to come out as
      // UnhandledFailure, and the cursor must still be at its starting position afterwards.
      ADD_FAILURE() << row << "," << column << " was taken";
    } catch (const machine::UnhandledFailure& unhandled) {
      EXPECT_EQ(unhandled.failure.code, machine::code::kIllegalFunctionCall);
    }
  }
  EXPECT_EQ(console.cursor_row(), 1);
  EXPECT_EQ(console.cursor_column(), 1);
  console.locate(25, 80);  // the corners are fine
  console.locate(1, 1);
}

// Asks for the failed step again twice, then continues elsewhere.
class RetryTwice : public machine::FailureHandler {
 public:
  // Returning asks for the step to be tried again, and throwing leaves it. The failure is stored
  // before the size test, so the third one is recorded too. Without the throw, a locate that
  // cannot succeed would be retried forever.
  void on_failure(const machine::Failure& failure) override {
    seen.push_back(failure);
    if (seen.size() == 3) throw 3;
  }
  std::vector<machine::Failure> seen;
};

TEST_F(ConsoleTest, LocateReportsToTheHandlerAndRetriesWhileItReturns) {
  RetryTwice handler;
  // The handler is a local passed by address, so it has to outlive the calls that may report to
  // it.
  failures.set_handler(&handler);
  // The locate call must stay on the very next line, since the reported location is compared with
  // this number. A line inserted between the two breaks the test.
  const int line = __LINE__ + 1;
  EXPECT_THROW(console.locate(30, 1), int);
  ASSERT_EQ(handler.seen.size(), 3u);
  for (const auto& failure : handler.seen) {
    EXPECT_EQ(failure.code, 5);
    EXPECT_EQ(failure.location, line);  // the caller's line: the program's step
  }
}

TEST_F(ConsoleTest, PlainTextThatLooksLikeACommandIsShownNotTaken) {
  console.locate(5, 1);
  console.print("~X:S=TESTCARD/");
  console.print_line("~X:B=#1/");
  // The first text is 14 characters long, so the second starts at column 15, as the log shows, and
  // the two fill columns 1 to 22. Only command() hands such text to the screen manager.
  EXPECT_EQ(text(5, 1, 22), "~X:S=TESTCARD/~X:B=#1/");
  for (int c = 23; c <= 80; ++c) ASSERT_EQ(display.at(5, c), (Cell{' ', Colour{7, 0}}));
  EXPECT_EQ(text(1), blank_row());
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"text 5 1 70 ~X:S=TESTCARD/", "text 5 15 70 ~X:B=#1/"}));
}

TEST_F(ConsoleTest, ACommandGoesToTheManagerAndNeitherMovesTheCursorNorChangesTheColour) {
  console.set_colour(14, 0);
  console.locate(7, 33);
  console.command("~X:S=TESTCARD/");
  // Compares the whole grid, so nothing of the command text may be left on the display, not even
  // at the cursor's position.
  EXPECT_EQ(display.grid(), *machine::find_library_screen("TESTCARD")->cells);
  EXPECT_EQ(console.cursor_row(), 7);
  EXPECT_EQ(console.cursor_column(), 33);
  EXPECT_EQ(console.colour(), (Colour{14, 0}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cmd ~X:S=TESTCARD/"}));
}

TEST_F(ConsoleTest, ACommandWithALineEndMovesTheCursorAsOrdinaryOutput) {
  fill_rows();
  console.locate(25, 40);
  // The command itself leaves the cursor alone; the line end then acts as it does after print,
  // scrolling at row 25 and returning to column 1.
  console.command("~X:B=#2/", LineEnd::kYes);
  EXPECT_EQ(console.cursor_row(), 25);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(text(1), marker_row(2));  // the line end at row 25 scrolled
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"cmd ~X:B=#2/"}));
  console.locate(3, 3);
  // An unknown screen name is logged as ignored, yet its line end still counts: the cursor goes
  // from row 3 to row 4.
  console.command("~X:S=NOSUCH/", LineEnd::kYes);
  EXPECT_EQ(console.cursor_row(), 4);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(log.lines().back(), "cmd-ignored ~X:S=NOSUCH/");
}

}  // namespace
