// The real executable in a real terminal (tmux at 80x25), driven and read as a user would.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/terminal/tmux_pane.h"

namespace {

using qs_test::PaneCell;
using qs_test::PaneCells;
using qs_test::TmuxPane;

constexpr const char* kMailerTitle = "QUILLSENDER POSTCARD MENU";

// The screen dump the executable writes at stop: what the machine's display held.
struct Dump {
  std::vector<std::vector<std::string>> glyphs;           // 25 rows of 80 UTF-8 glyphs
  std::vector<std::vector<std::pair<int, int>>> colours;  // fg (16 added: blinking), bg
  std::string cursor;                                     // "cursor ROW COL on|off"
};

Dump read_dump(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  Dump dump;
  if (lines.size() != 52) {
    ADD_FAILURE() << path << " holds " << lines.size() << " lines, not a screen dump";
    return dump;
  }
  const std::string fg_digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  const std::string bg_digits = "0123456789ABCDEF";
  for (int r = 0; r < 25; ++r) {
    const auto cells = qs_test::parse_capture(lines[r]);
    std::vector<std::string> row;
    for (const auto& cell : cells.at(0)) row.push_back(cell.glyph);
    dump.glyphs.push_back(row);
    std::vector<std::pair<int, int>> colours;
    for (std::size_t c = 0; c + 1 < lines[26 + r].size(); c += 2)
      colours.emplace_back(static_cast<int>(fg_digits.find(lines[26 + r][c])),
                           static_cast<int>(bg_digits.find(lines[26 + r][c + 1])));
    dump.colours.push_back(colours);
  }
  dump.cursor = lines[51];
  return dump;
}

// Where the pane does not show what the display held: glyphs and backgrounds everywhere, the
// foreground and blinking wherever there is something to see.
std::string differences(const PaneCells& shown, const Dump& dump) {
  std::ostringstream out;
  int count = 0;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      if (r >= static_cast<int>(shown.size()) || c >= static_cast<int>(shown[r].size())) {
        out << "row " << r + 1 << " is short\n";
        return out.str();
      }
      const PaneCell& cell = shown[r][c];
      const auto [fg, bg] = dump.colours[r][c];
      const bool visible = cell.glyph != " ";
      if (cell.glyph != dump.glyphs[r][c] || cell.bg != bg ||
          (visible && (cell.fg != (fg & 15) || cell.blink != (fg >= 16) || cell.bold)))
        if (++count <= 10)
          out << "row " << r + 1 << " column " << c + 1 << ": shows '" << cell.glyph << "' "
              << cell.fg << " on " << cell.bg << ", display holds '" << dump.glyphs[r][c] << "' "
              << fg << " on " << bg << "\n";
    }
  if (count > 10) out << "... " << count << " cells in all\n";
  return out.str();
}

// Whether two captures look the same to a user.
bool look_alike(const PaneCells& a, const PaneCells& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r) {
    if (a[r].size() != b[r].size()) return false;
    for (std::size_t c = 0; c < a[r].size(); ++c) {
      const PaneCell& x = a[r][c];
      const PaneCell& y = b[r][c];
      if (x.glyph != y.glyph || x.bg != y.bg) return false;
      if (x.glyph != " " && (x.fg != y.fg || x.bold != y.bold || x.blink != y.blink)) return false;
    }
  }
  return true;
}

long processor_ticks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));  // past the command name
  std::vector<std::string> field;
  for (std::string f; fields >> f;) field.push_back(f);
  return std::stol(field.at(11)) + std::stol(field.at(12));  // utime + stime
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qs_test::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directories(dir_.path() / "c");
  }

  // The executable on a drive C of the test's own, with its files at stop.
  std::vector<std::string> quillsender() const {
    return {QS_EXECUTABLE,
            "--drive",
            "C=" + (dir_.path() / "c").string(),
            "--printer",
            (dir_.path() / "printer.txt").string(),
            "--screen",
            (dir_.path() / "screen.txt").string(),
            "--block-out",
            (dir_.path() / "block.txt").string()};
  }
  const std::filesystem::path& folder() const { return dir_.path(); }
  Dump dump() const { return read_dump(dir_.path() / "screen.txt"); }

 private:
  qs_test::TempDir dir_;
};

TEST_F(TerminalTest, ShowsTheMachinesDisplayCellForCell) {
  TmuxPane pane(folder(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle)) << pane.row(1);
  EXPECT_TRUE(pane.row(1).starts_with("╔═ MAILER ═══")) << pane.row(1);
  // HEADEDIT's main screen replaces MAILER's cell by cell: only the changes are sent.
  pane.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("HEADER EDITOR")) << pane.row(1);
  const PaneCells shown = pane.cells();
  std::istringstream cursor(pane.info("#{cursor_y} #{cursor_x} #{cursor_flag}"));
  int cursor_y = 0, cursor_x = 0, cursor_shown = 0;
  cursor >> cursor_y >> cursor_x >> cursor_shown;

  kill(pane.pid(), SIGTERM);
  ASSERT_TRUE(TmuxPane::wait_for([&] { return pane.dead(); }));
  const Dump display = dump();
  EXPECT_EQ(differences(shown, display), "");
  // The cursor where the display has it: 1-based there, 0-based in tmux.
  EXPECT_EQ(display.cursor, "cursor " + std::to_string(cursor_y + 1) + " " +
                                std::to_string(cursor_x + 1) + (cursor_shown ? " on" : " off"));
  // Its status row tells black on bright white from black on white.
  int bright_white = 0, white = 0;
  for (const auto& row : display.colours)
    for (const auto& [fg, bg] : row) {
      bright_white += fg == 0 && bg == 15;
      white += fg == 0 && bg == 7;
    }
  EXPECT_GT(bright_white, 0);
  EXPECT_GT(white, 0);
}

TEST_F(TerminalTest, EveryKeyReachesNoteeditAsThePcCodeAndMailerComesBack) {
  TmuxPane pane(folder(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
  pane.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("CARD MESSAGE MENU")) << pane.row(1);
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text("TYPE THE CARD MESSAGE"));
  const auto cursor = [&] { return pane.info("#{cursor_x},#{cursor_y}"); };
  const auto line = [&](int n) { return pane.row(n + 2).substr(pane.row(n + 2).find("│") + 3); };
  ASSERT_EQ(cursor(), "15,2");

  // é is code page 437 byte 130; the euro sign has no byte and is dropped without a tone.
  pane.type("HELLO é€");
  ASSERT_TRUE(TmuxPane::wait_for([&] { return line(1).starts_with(" HELLO é....."); })) << line(1);
  EXPECT_EQ(cursor(), "22,2");
  // Left and Right are extended keys the field refuses with one tone each.
  pane.keys({"Left"});
  ASSERT_TRUE(TmuxPane::wait_for([&] { return pane.bells() == 1; })) << pane.bells();
  pane.keys({"Right"});
  ASSERT_TRUE(TmuxPane::wait_for([&] { return pane.bells() == 2; })) << pane.bells();
  EXPECT_EQ(cursor(), "22,2");
  pane.keys({"Enter"});
  ASSERT_TRUE(TmuxPane::wait_for([&] { return cursor() == "15,3"; })) << cursor();

  pane.keys({"M-h"});  // the help page
  ASSERT_TRUE(pane.wait_for_text("HELP ON TYPING THE MESSAGE")) << pane.row(1);
  pane.keys({"Escape"});  // back to line 2
  ASSERT_TRUE(pane.wait_for_text("TYPE THE CARD MESSAGE")) << pane.row(1);
  EXPECT_EQ(cursor(), "15,3");
  pane.keys({"Home"});  // erases line 2 and goes on with line 3
  ASSERT_TRUE(TmuxPane::wait_for([&] { return cursor() == "15,4"; })) << cursor();
  pane.keys({"IC"});  // straight to the question
  ASSERT_TRUE(pane.wait_for_text("ARE THE ABOVE ENTERIES CORRECT"));
  pane.type("n");  // the entry again, line 1 kept
  ASSERT_TRUE(TmuxPane::wait_for([&] { return !pane.shows("ENTERIES"); }));
  EXPECT_TRUE(line(1).starts_with(" HELLO é ")) << line(1);
  pane.keys({"DC"});  // erases everything and starts again
  ASSERT_TRUE(TmuxPane::wait_for([&] { return !pane.shows("HELLO"); })) << line(1);
  pane.keys({"End"});  // erases everything and leaves for the menu
  ASSERT_TRUE(pane.wait_for_text("CARD MESSAGE MENU"));

  // Up from the first item wraps to the last: back to MAILER.
  pane.keys({"Up"});
  ASSERT_TRUE(TmuxPane::wait_for([&] { return pane.cells().at(13).at(31).bg == 15; }));
  EXPECT_EQ(pane.bells(), 2);
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle)) << pane.row(1);
}

TEST_F(TerminalTest, EightColourTerminalStillShowsEveryText) {
  TmuxPane pane(folder(), quillsender(), "screen");
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
  const PaneCells shown = pane.cells();
  kill(pane.pid(), SIGTERM);
  ASSERT_TRUE(TmuxPane::wait_for([&] { return pane.dead(); }));
  const Dump display = dump();
  ASSERT_EQ(display.glyphs.size(), 25u);
  int checked = 0;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      const PaneCell& cell = shown.at(r).at(c);
      const auto [fg, bg] = display.colours[r][c];
      ASSERT_EQ(cell.glyph, display.glyphs[r][c]) << "row " << r + 1 << " column " << c + 1;
      if (cell.glyph == " ") continue;
      ++checked;
      // Bright colours are bold on the base colour; the background folds to its base.
      EXPECT_EQ(cell.bg, bg & 7) << "row " << r + 1 << " column " << c + 1;
      EXPECT_EQ(cell.bold, (fg & 15) >= 8) << "row " << r + 1 << " column " << c + 1;
      EXPECT_NE(cell.fg, cell.bg) << "row " << r + 1 << " column " << c + 1 << " is invisible";
    }
  EXPECT_GT(checked, 500);
}

TEST_F(TerminalTest, ResizingShowsTheSizeNeededAndRecovers) {
  TmuxPane pane(folder(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
  const PaneCells before = pane.cells();

  pane.resize(60, 20);
  ASSERT_TRUE(pane.wait_for_text("QUILLSENDER NEEDS A WINDOW OF 80x25")) << pane.row(9);
  EXPECT_TRUE(pane.shows("THIS WINDOW IS 60x20")) << pane.row(10);
  EXPECT_TRUE(pane.shows("CTRL-C LEAVES")) << pane.row(11);
  // Typed blind at the notice: not taken, and the bell says so.
  const int bells = pane.bells();
  pane.keys({"Down"});
  EXPECT_TRUE(TmuxPane::wait_for([&] { return pane.bells() == bells + 1; })) << pane.bells();

  // A larger window has the display at the top left and nothing else.
  pane.resize(100, 30);
  const auto top_left_and_blank = [&] {
    PaneCells cells = pane.cells();
    if (cells.size() != 30) return false;
    for (std::size_t r = 0; r < cells.size(); ++r) {
      for (std::size_t c = r < 25 ? 80 : 0; c < cells[r].size(); ++c)
        if (cells[r][c].glyph != " ") return false;
      cells[r].resize(80);
    }
    cells.resize(25);
    return look_alike(cells, before);
  };
  EXPECT_TRUE(TmuxPane::wait_for(top_left_and_blank)) << pane.row(26);

  pane.resize(80, 25);
  EXPECT_TRUE(TmuxPane::wait_for([&] { return look_alike(pane.cells(), before); }));

  pane.keys({"Down"});  // and the program carries on
  EXPECT_TRUE(TmuxPane::wait_for([&] { return pane.cells().at(4).at(8).bg == 15; }));
  EXPECT_NE(pane.cells().at(3).at(8).bg, 15);
}

// Started in a window too small for the display, the package says what it needs and how to
// leave, and Ctrl-C leaves from there as from anywhere.
TEST_F(TerminalTest, ATooSmallWindowSaysWhatItNeedsAndCtrlCLeaves) {
  TmuxPane pane(folder(), qs_test::reporting_shell(quillsender()), "tmux-256color", 70, 24);
  ASSERT_TRUE(pane.wait_for_text("QUILLSENDER NEEDS A WINDOW OF 80x25")) << pane.row(11);
  EXPECT_TRUE(pane.shows("THIS WINDOW IS 70x24"));
  EXPECT_FALSE(pane.shows(kMailerTitle));
  pane.keys({"C-c"});
  ASSERT_TRUE(pane.wait_for_text("EXIT=")) << pane.row(1);
  EXPECT_TRUE(pane.shows("EXIT=0"));
  EXPECT_EQ(pane.info("#{alternate_on} #{cursor_flag}"), "0 1");
}

TEST_F(TerminalTest, WaitingForAKeyTakesNoProcessorTime) {
  TmuxPane pane(folder(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
  const int pid = pane.pid();
  const long before = processor_ticks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(10));
  // A tick is 10 ms: ten seconds of waiting may cost at most one.
  EXPECT_LE(processor_ticks(pid) - before, 1);
  EXPECT_FALSE(pane.dead());
}

// MAILRUN's selection screen polls the keyboard until a choice comes; in the terminal that poll
// sleeps as MAILER's wait does.
TEST_F(TerminalTest, TheSelectionScreenWaitsWithoutProcessorTimeAndF12IsCapsLock) {
  std::ofstream(folder() / "c" / "MEMBERS", std::ios::binary)
      << "1\r\n\"SMITH\",\"14 ELM "
         "ST\",\"JOHN\",\"SPRINGFIELD\",\"IL\",\"02134\",\"\",\"A\",\"\",\"\"\r\n";
  TmuxPane pane(folder(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
  pane.keys({"Down", "Down", "Down", "Enter"});  // MERGE ADDRESSES ONLY
  ASSERT_TRUE(pane.wait_for_text("LOAD A MAILING LIST FROM DISK")) << pane.row(1);
  pane.keys({"M", "E", "M", "B", "E", "R", "S", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("CHOOSE THE CARDS TO PRINT")) << pane.row(1);
  const int pid = pane.pid();
  const long before = processor_ticks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  EXPECT_LE(processor_ticks(pid) - before, 1);
  EXPECT_NE(pane.row(10).find("C:MEMBERS"), std::string::npos) << pane.row(10);

  // The screen turned the PC's Caps Lock on: a small letter arrives in upper case until F12,
  // the terminal's Caps Lock key, turns it off; a capital, typed with Shift or the terminal's
  // own Caps Lock, stays a capital either way.
  pane.keys({"2", "s", "S", "F12", "s", "S"});
  ASSERT_TRUE(pane.wait_for_text("WHAT NAME.. SSsS")) << pane.row(21);
}

// How a run ends: by a signal, or by keys the user types: Ctrl-C, Ctrl-\, or leaving through
// MAILER's menu.
struct Ending {
  const char* name;
  int signal;                     // 0: the keys end it
  std::vector<std::string> keys;  // tmux key names
  bool leaves_the_menu = false;   // the display was cleared as leaving the package clears it
};

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name << " (signal " << ending.signal << ")";
}

class RunEndTest : public TerminalTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RunEndTest, EndsTheRunWritesItsFilesAndRestoresTheTerminal) {
  // A shell around the executable reports its status and the tty modes afterwards.
  TmuxPane pane(folder(), qs_test::reporting_shell(quillsender()));
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
  const int child = qs_test::reported_child(pane);
  ASSERT_NE(child, 0);

  if (GetParam().signal != 0)
    kill(child, GetParam().signal);
  else
    pane.keys(GetParam().keys);
  ASSERT_TRUE(pane.wait_for_text("EXIT=")) << pane.row(1);
  EXPECT_TRUE(pane.shows("EXIT=0"));
  EXPECT_EQ(qs_test::modes_not_restored(pane), "");
  EXPECT_EQ(pane.info("#{alternate_on} #{cursor_flag}"), "0 1");

  // The files are written as the run stood: but for leaving the menu, MAILER's menu; and the
  // block is kept for the next run.
  const Dump display = dump();
  ASSERT_EQ(display.glyphs.size(), 25u);
  std::string first_row;
  for (const auto& glyph : display.glyphs[0]) first_row += glyph;
  EXPECT_EQ(first_row.find(kMailerTitle) == std::string::npos, GetParam().leaves_the_menu)
      << first_row;
  std::ifstream block(folder() / "block.txt");
  int block_lines = 0;
  for (std::string line; std::getline(block, line);) ++block_lines;
  EXPECT_EQ(block_lines, 48);
  EXPECT_TRUE(std::filesystem::exists(folder() / "c" / "quillsender.block"));
}

INSTANTIATE_TEST_SUITE_P(Endings, RunEndTest,
                         ::testing::Values(Ending{"Sigterm", SIGTERM, {}},
                                           Ending{"Sighup", SIGHUP, {}},
                                           Ending{"CtrlC", 0, {"C-c"}},
                                           Ending{"CtrlBackslash", 0, {"C-\\"}},
                                           // from the first item round to LEAVE QUILLSENDER
                                           Ending{"LeavingMailer", 0, {"Up", "Enter"}, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The count display switch and the data path set in one run are there in the next.
TEST_F(TerminalTest, TheBlockIsKeptFromOneRunToTheNext) {
  std::filesystem::create_directories(folder() / "c" / "CLUB");
  {
    TmuxPane pane(folder(), quillsender());
    ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
    ASSERT_TRUE(pane.wait_for_text("WELCOME TO QUILLSENDER")) << pane.row(21);
    for (int down = 0; down < 10; ++down) pane.keys({"Down"});
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_text("DATA DRIVE LETTER"));
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_text("DATA DIRECTORY"));
    pane.type("club");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_text("DATA PATH NOW C:\\CLUB\\")) << pane.row(22);
    // The count display on; then leave, past the printing item.
    pane.keys({"Down", "Enter", "Down", "Down", "Enter"});
    ASSERT_TRUE(TmuxPane::wait_for([&] { return pane.dead(); }));
  }
  TmuxPane pane(folder(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
  ASSERT_TRUE(pane.wait_for_text("C:\\CLUB\\")) << pane.row(16);
  EXPECT_NE(pane.row(17).find("ON "), std::string::npos) << pane.row(17);
  EXPECT_FALSE(pane.shows("WELCOME"));
}

// A terminal type the screens cannot be drawn on is refused with what is needed, exit 2, before
// the terminal is touched.
TEST_F(TerminalTest, ATerminalThatCannotPlaceTheCursorIsRefused) {
  for (const std::string term : {"dumb", "no-such-terminal-type"}) {
    std::vector<std::string> command = {"sh", "-c", "\"$0\" \"$@\"; echo EXIT=$?; exec sleep 60"};
    const auto executable = quillsender();
    command.insert(command.end(), executable.begin(), executable.end());
    TmuxPane pane(folder(), command, term);
    ASSERT_TRUE(pane.wait_for_text("EXIT=")) << term;
    EXPECT_TRUE(pane.shows("EXIT=2")) << term;
    std::string shown;
    for (const auto& row : pane.text()) shown += row;
    EXPECT_NE(shown.find("the terminal type " + term), std::string::npos) << shown;
    EXPECT_NE(shown.find("needs a full-screen terminal of at least 80x25"), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find(kMailerTitle), std::string::npos) << shown;
    EXPECT_EQ(pane.info("#{alternate_on}"), "0") << term;
    EXPECT_FALSE(std::filesystem::exists(folder() / "c" / "quillsender.block")) << term;
  }
}

// A file failure after which the save starts again stays on the display while its error tone
// sounds (about 2.7 s), so that the user reads why; then the save screen comes back.
TEST_F(TerminalTest, AFailureReportCanBeReadBeforeTheSaveStartsAgain) {
  TmuxPane pane(folder(), quillsender());
  ASSERT_TRUE(pane.wait_for_text(kMailerTitle));
  pane.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(pane.wait_for_text("CARD MESSAGE MENU")) << pane.row(1);
  pane.keys({"Down", "Down", "Enter"});  // save the message
  ASSERT_TRUE(pane.wait_for_text("ENTER NAME OF FILE TO BE SAVED")) << pane.row(21);
  pane.type("A?");
  // The report cannot come before the name is taken, and is found gone only once it has gone:
  // what lies between is at least the tone's 2.7 s, however busy the machine is.
  const auto entered = std::chrono::steady_clock::now();
  pane.keys({"Enter"});
  ASSERT_TRUE(pane.wait_for_text(" BAD FILE NAME")) << pane.row(18);
  const int bells = pane.bells();
  EXPECT_GE(bells, 1);
  ASSERT_TRUE(TmuxPane::wait_for([&] { return !pane.shows(" BAD FILE NAME"); }));
  EXPECT_GE(std::chrono::steady_clock::now() - entered, std::chrono::milliseconds(2700))
      << "the report was cleared before its tone ended";
  EXPECT_TRUE(pane.wait_for_text("ENTER NAME OF FILE TO BE SAVED")) << pane.row(21);
}

}  // namespace
