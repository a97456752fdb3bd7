// The screen compiler's checks: every problem fails with "screens/NAME.scr:LINE: message".
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A screen file made of parts, so that each test changes one thing and knows its line numbers:
// the header lines, "text", the text rows, "paint", the paint rows, "end".
struct ScreenFile {
  explicit ScreenFile(const std::string& name)
      : header{"# " + name + ": a test screen.", "screen " + name, "colour Y 14 on 0",
               "colour W 15 on 1", "default Y"},
        text(25, ""),
        paint(25, "") {
    // Row 1 is 80 characters but 240 bytes, since each box character takes three bytes in UTF-8; a
    // length check on bytes would refuse it.
    text[0] = "╔" + repeat("═", 78) + "╗";
    paint[0] = std::string(80, 'W');
  }
  // Takes a string, not a char, because one box-drawing character is several bytes.
  static std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
  // The file's line number of text row i and paint row i (counted from 0), or of whatever takes
  // the place of a row past the end of its section.
  int text_line(int i) const { return static_cast<int>(header.size()) + 2 + i; }
  int paint_line(int i) const { return static_cast<int>(header.size() + text.size()) + 3 + i; }
  std::string render() const {
    std::string out;
    for (const auto& line : header) out += line + "\n";
    out += "text\n";
    for (const auto& line : text) out += line + "\n";
    out += "paint\n";
    for (const auto& line : paint) out += line + "\n";
    out += "end\n";
    return out;
  }

  // Tests may grow or shrink these three; render() writes whatever number of rows they hold.
  std::vector<std::string> header;
  std::vector<std::string> text;
  std::vector<std::string> paint;
};

// The status stays -1 unless the command exited by itself.
struct Result {
  int status = -1;
  std::string errors;
  std::string output;
};

class ScreencTest : public ::testing::Test {
 protected:
  // The random suffix keeps test processes running at the same time out of each other's folders.
  ScreencTest() {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("screenc_test_" + std::to_string(seed()));
    fs::create_directories(dir_ / "screens");
  }
  // The error_code form of remove_all does not throw on a file error, so a failed clean-up neither
  // escapes the destructor nor fails the test.
  ~ScreencTest() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Makes the parent folders first, so paths such as one/screens/DUP.scr work. The temporary
  // stream closes at the end of its statement, so the bytes are on file before screenc starts.
  void write(const std::string& relative, const std::string& content) {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << content;
  }
  // Runs screenc in the temporary folder over the files named relative to it.
  Result run(const std::vector<std::string>& files) {
    // The cd makes screenc see relative names, which its messages must repeat exactly. It also
    // means that QS_SCREENC has to be an absolute path, and that names may not hold a single
    // quote.
    std::string command = "cd '" + dir_.string() + "' && '" QS_SCREENC "' out.cpp";
    for (const auto& file : files) command += " '" + file + "'";
    command += " 2> errors.txt";
    Result result;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it must be unpacked before it is
    // compared with 0.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.errors = read("errors.txt");
    result.output = read("out.cpp");
    return result;
  }
  // The file name is given apart from the screen's own name so that a test can make the two
  // differ.
  Result run(const ScreenFile& file, const std::string& name) {
    write("screens/" + name + ".scr", file.render());
    return run({"screens/" + name + ".scr"});
  }
  // A file that does not exist reads as an empty string; expect_problem relies on this when no
  // out.cpp was written.
  std::string read(const std::string& relative) const {
    std::ifstream in(dir_ / relative, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // The run failed with one message naming the file and the line, containing the words.
  static void expect_problem(const Result& result, const std::string& file, int line,
                             const std::string& words) {
    EXPECT_NE(result.status, 0);
    const std::string prefix = file + ":" + std::to_string(line) + ": ";
    // rfind with position 0 can match only at the very start, so nothing may be printed before the
    // file and line.
    EXPECT_EQ(result.errors.rfind(prefix, 0), 0u) << result.errors;
    EXPECT_NE(result.errors.find(words), std::string::npos) << result.errors;
    // One newline means one message: screenc has to stop at the first problem and not list those
    // that follow from it.
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_TRUE(result.output.empty()) << "output written despite the problem";
  }

  fs::path dir_;
};

TEST_F(ScreencTest, AGoodFileCompiles) {
  ScreenFile file("GOOD");
  // The rectangle covers rows 3 and 4, so the label in row 2 lies just above it, and the empty
  // paint rows give it the default Y it asks for.
  file.header.push_back("free 3,2-4,20 Y");
  file.text[1] = "║ LABEL";
  file.paint[24] = std::string(79, 'W');
  const Result result = run(file, "GOOD");
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_NE(result.output.find("find_library_screen"), std::string::npos);
  EXPECT_NE(result.output.find("{\"GOOD\", &kGrid0}"), std::string::npos);
  // The output is C++ source, so the test looks for the octal escapes as text: 311 octal is C9 hex
  // and 315 is CD hex.
  EXPECT_NE(result.output.find("\"\\311\\315\\315"), std::string::npos);  // ╔══ as cp437 bytes
}

TEST_F(ScreencTest, TheProjectsTestCardCompiles) {
  const std::string source = QS_SOURCE_DIR "/screens/TESTCARD.scr";
  std::ifstream in(source, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // Works on a copy, so that the run has the same relative names as the others and writes nothing
  // in the source tree.
  write("screens/TESTCARD.scr", content.str());
  const Result result = run({"screens/TESTCARD.scr"});
  EXPECT_EQ(result.status, 0) << result.errors;
}

TEST_F(ScreencTest, CommentsAndBlankLinesBeforeTextAndWindowsLineEndsAreFine) {
  ScreenFile file("CRLF");
  file.header.insert(file.header.begin() + 1, "");
  file.header.insert(file.header.begin() + 1, "   # indented comment");
  std::string rendered = file.render();
  std::string crlf;
  // Every line end becomes CR LF, those of blank text and paint rows too, so a CR left on a line
  // would show up as a character or a paint key.
  for (char c : rendered) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  write("screens/CRLF.scr", crlf);
  const Result result = run({"screens/CRLF.scr"});
  EXPECT_EQ(result.status, 0) << result.errors;
}

TEST_F(ScreencTest, LinesOfVerticalTabsAndFormFeedsAreBlankLines) {
  ScreenFile file("BLANKS");
  file.header.insert(file.header.begin() + 1, "\v\f \v");
  file.header.push_back("\f");
  const Result result = run(file, "BLANKS");
  EXPECT_EQ(result.status, 0) << result.errors;
}

TEST_F(ScreencTest, UnknownDirective) {
  ScreenFile file("BAD");
  file.header.insert(file.header.begin() + 2, "color Y 14 on 0");
  expect_problem(run(file, "BAD"), "screens/BAD.scr", 3, "unknown directive 'color'");
}

TEST_F(ScreencTest, BadColourNumbers) {
  // Each line breaks one rule: foreground above 31, background above 15, a word for a number, a
  // negative number, no "on", a key of two letters, and a word too many.
  for (const char* line :
       {"colour Q 32 on 0", "colour Q 7 on 16", "colour Q x on 0", "colour Q 7 on -1",
        "colour Q 7 0", "colour QQ 7 on 0", "colour Q 7 on 0 extra"}) {
    ScreenFile file("BAD");
    file.header.insert(file.header.begin() + 3, line);
    expect_problem(run(file, "BAD"), "screens/BAD.scr", 4, "colour");
  }
}

TEST_F(ScreencTest, BlinkingColoursAreFine) {
  ScreenFile file("BLINK");
  // 31 and 15 are the highest numbers taken; 32 and 16 are refused in BadColourNumbers.
  file.header.push_back("colour B 31 on 15");
  file.paint[3] = "BBB";
  EXPECT_EQ(run(file, "BLINK").status, 0);
}

TEST_F(ScreencTest, DuplicateColourKey) {
  ScreenFile file("BAD");
  file.header.insert(file.header.begin() + 4, "colour Y 15 on 4");
  expect_problem(run(file, "BAD"), "screens/BAD.scr", 5, "declared twice");
}

TEST_F(ScreencTest, UndefinedDefaultKey) {
  ScreenFile file("BAD");
  file.header[4] = "default Z";
  expect_problem(run(file, "BAD"), "screens/BAD.scr", 5, "not declared");
}

TEST_F(ScreencTest, NoDefaultWhereACellNeedsOne) {
  ScreenFile file("BAD");
  // Paint row 0 is full with 80 keys and needs no default. Row 1 is empty, so it is the first that
  // does, and the missing default is reported there and not in the header.
  file.header.pop_back();
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.paint_line(1), "default");
}

TEST_F(ScreencTest, TextSectionOfTooFewLines) {
  ScreenFile file("BAD");
  file.text.pop_back();
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.text_line(24), "24 lines");
}

TEST_F(ScreencTest, TextSectionOfTooManyLines) {
  ScreenFile file("BAD");
  file.text.push_back("");
  // Here the extra row itself is named, not the "paint" line after it.
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.text_line(25), "more than 25");
}

TEST_F(ScreencTest, PaintSectionOfTooFewLines) {
  ScreenFile file("BAD");
  file.paint.resize(20);
  // "end" comes where the 21st paint row should be, so the problem is on the line of "end".
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.paint_line(20), "20 lines");
}

TEST_F(ScreencTest, PaintSectionOfTooManyLines) {
  ScreenFile file("BAD");
  file.paint.push_back("Y");
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.paint_line(25), "more than 25");
}

TEST_F(ScreencTest, MissingEnd) {
  ScreenFile file("BAD");
  std::string text = file.render();
  text.resize(text.size() - 4);  // drop "end\n"
  write("screens/BAD.scr", text);
  // Without "end" the last line left is paint row 25, and the problem is put on that line, not on
  // one past the end of the file.
  expect_problem(run({"screens/BAD.scr"}), "screens/BAD.scr", file.paint_line(24), "'end'");
}

TEST_F(ScreencTest, TextLineLongerThan80Characters) {
  ScreenFile file("BAD");
  file.text[6] = ScreenFile::repeat("─", 81);
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.text_line(6), "longer than 80");
}

TEST_F(ScreencTest, PaintLineLongerThan80Characters) {
  ScreenFile file("BAD");
  file.paint[9] = std::string(81, 'Y');
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.paint_line(9), "longer than 80");
}

TEST_F(ScreencTest, CharacterWithoutACodePage437Byte) {
  ScreenFile file("BAD");
  file.text[2] = "║ PRICE 5 €";
  // Columns count characters, not bytes: the three-byte ║ is column 1, which puts the euro sign at
  // column 11.
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.text_line(2),
                 "column 11: character U+20AC has no code page 437 byte");
}

TEST_F(ScreencTest, TabInTheText) {
  ScreenFile file("BAD");
  file.text[2] = "A\tB";
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.text_line(2), "U+0009");
}

TEST_F(ScreencTest, InvalidUtf8) {
  ScreenFile file("BAD");
  // C9 opens a two-byte UTF-8 sequence, but the line ends before the second byte. It is also the
  // code page 437 byte of ╔, so text saved in that code page fails in this way.
  file.text[2] = "AB\xC9";
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.text_line(2), "UTF-8");
}

TEST_F(ScreencTest, PaintKeyNotDeclared) {
  ScreenFile file("BAD");
  file.paint[12] = "YYYYQ";
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.paint_line(12),
                 "column 5: paint key 'Q' is not declared");
}

TEST_F(ScreencTest, FreeRectangleOutsideTheDisplay) {
  // In order: a bottom row past 25, a right column past 80, a row 0, a bottom above the top, and a
  // right side left of the left side.
  for (const char* line :
       {"free 20,1-26,10", "free 1,70-2,81", "free 0,1-2,2", "free 5,5-4,6", "free 5,5-6,4"}) {
    ScreenFile file("BAD");
    file.header.push_back(line);
    expect_problem(run(file, "BAD"), "screens/BAD.scr", 6, "outside the display");
  }
}

TEST_F(ScreencTest, FreeRectangleMalformedOrWithAnUndeclaredKey) {
  for (const char* line : {"free 3,3", "free 3,3-4", "free a,b-c,d", "free 3,3-4,4 Y W"}) {
    ScreenFile file("BAD");
    file.header.push_back(line);
    expect_problem(run(file, "BAD"), "screens/BAD.scr", 6, "expected 'free");
  }
  // This line is well formed, so it has to get past the syntax check and fail on the key alone.
  ScreenFile file("BAD");
  file.header.push_back("free 3,3-4,4 Z");
  expect_problem(run(file, "BAD"), "screens/BAD.scr", 6, "not declared");
}

TEST_F(ScreencTest, FreeRectangleHoldingANonBlankCell) {
  ScreenFile file("BAD");
  file.header.push_back("free 3,16-15,75 Y");
  // 40 blanks put the X at column 41 of row 10, inside rows 3 to 15 and columns 16 to 75. The
  // message is placed on the text row and names the rectangle's line within it.
  file.text[9] = std::string(40, ' ') + "X";
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.text_line(9),
                 "row 10 column 41 lies in the free rectangle of line 6 but is not blank");
}

TEST_F(ScreencTest, FreeRectangleCellOfAnotherColour) {
  ScreenFile file("BAD");
  file.header.push_back("free 3,16-15,75 Y");
  // The W is at row 15, column 75, the rectangle's last corner, so this also shows that both ends
  // of the range are included.
  file.paint[14] = std::string(74, 'Y') + "W";
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.paint_line(14),
                 "row 15 column 75 lies in the free rectangle of line 6 but is painted 'W'");
}

TEST_F(ScreencTest, FreeRectangleWithoutAKeyChecksOnlyBlanks) {
  ScreenFile file("FREE");
  file.header.push_back("free 3,16-15,75");
  // The same W as in the test before passes here, because a rectangle without a key sets no colour
  // to compare with.
  file.paint[14] = std::string(74, 'Y') + "W";
  EXPECT_EQ(run(file, "FREE").status, 0);
}

TEST_F(ScreencTest, NonBlankAtRow25Column80) {
  ScreenFile file("BAD");
  file.text[24] = std::string(79, ' ') + "X";
  expect_problem(run(file, "BAD"), "screens/BAD.scr", file.text_line(24), "column 80 of row 25");
}

TEST_F(ScreencTest, ScreenNameNotMatchingTheFileName) {
  ScreenFile file("HELP2");
  expect_problem(run(file, "HELP3"), "screens/HELP3.scr", 2, "does not match the file name");
}

TEST_F(ScreencTest, MissingOrRepeatedScreenLine) {
  ScreenFile missing("BAD");
  missing.header.erase(missing.header.begin() + 1);
  expect_problem(run(missing, "BAD"), "screens/BAD.scr", 5, "no 'screen NAME'");
  ScreenFile twice("BAD");
  twice.header.push_back("screen BAD");
  expect_problem(run(twice, "BAD"), "screens/BAD.scr", 6, "second 'screen'");
}

TEST_F(ScreencTest, DuplicateScreenNames) {
  ScreenFile file("DUP");
  write("one/screens/DUP.scr", file.render());
  write("two/screens/DUP.scr", file.render());
  expect_problem(run({"one/screens/DUP.scr", "two/screens/DUP.scr"}), "two/screens/DUP.scr", 2,
                 "already defined in one/screens/DUP.scr");
}

TEST_F(ScreencTest, TheFirstProblemOfSeveralFilesStopsTheRun) {
  ScreenFile good("GOOD");
  ScreenFile bad("BAD");
  bad.paint[0] = "?";
  write("screens/GOOD.scr", good.render());
  write("screens/BAD.scr", bad.render());
  // The good file comes first, and expect_problem wants the output empty, so nothing may be
  // written for it before all files have been checked.
  expect_problem(run({"screens/GOOD.scr", "screens/BAD.scr"}), "screens/BAD.scr", bad.paint_line(0),
                 "'?'");
}

TEST_F(ScreencTest, TextAfterEnd) {
  ScreenFile file("BAD");
  write("screens/BAD.scr", file.render() + "\nmore\n");
  expect_problem(run({"screens/BAD.scr"}), "screens/BAD.scr", file.paint_line(25) + 2,
                 "after 'end'");
}

TEST_F(ScreencTest, AnEmptyFile) {
  write("screens/EMPTY.scr", "");
  // An empty file has no lines, yet the message still needs a number and gives 1, as for a file
  // that cannot be read.
  expect_problem(run({"screens/EMPTY.scr"}), "screens/EMPTY.scr", 1, "before the 'text'");
}

TEST_F(ScreencTest, AMissingFile) {
  expect_problem(run({"screens/NONE.scr"}), "screens/NONE.scr", 1, "cannot be read");
}

}  // namespace
