// MAILER's printing screen, driven with keys as a user would: where LPT1 leads and the sheet
// layout, kept in the settings file; the alignment card on the chosen printer; the picture of
// the last print job and the offer to open it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>

#include "app/host_print_desk.h"
#include "app/printer_choice.h"
#include "app/printer_connection.h"
#include "machine/printer.h"
#include "mailrun/alignment_card.h"
#include "printers/device_sink.h"
#include "tests/support/harness.h"

namespace printing_test {
namespace {

using qs_test::RunResult;

// From the top of MAILER's menu: Up wraps to LEAVE QUILLSENDER, Up again is the printing item.
constexpr const char* kToPrinting = "<Up><Up><Enter>";
constexpr machine::Colour kValue{14, 1};
// A printer write that must go through may take this long on a loaded machine.
constexpr double kGenerousTimeoutSeconds = 60;
constexpr machine::Colour kHighlight{0, 15};
// The printer item and its kinds, each picked by its number.
const std::string kPrinterKind = "<Enter>";
const std::string kToFile = kPrinterKind + "1";
const std::string kToQueue = kPrinterKind + "2";
const std::string kToDevice = kPrinterKind + "3";
const std::string kKindQuestionText =
    "PRINTER: 1 PRINTER FILE   2 CUPS QUEUE   3 DEVICE NODE   (ESC KEEPS IT) ?" +
    std::string(1, ' ');
const std::string kPrinterName = "<Down><Enter>";
const std::string kNewPrinterFile = "<Down><Down><Enter>";
const std::string kAlignment = "<Down><Down><Down><Enter>";
const std::string kSheet = "<Down><Down><Down><Down><Enter>";
const std::string kAcross = "<Down><Down><Down><Down><Down><Enter>";
const std::string kDown = "<Down><Down><Down><Down><Down><Down><Enter>";
// From the top, Up wraps to BACK TO THE MENU, then the sheets item, then the picture.
const std::string kPicture = "<Up><Up><Up><Enter>";
// The picture's item from the alignment card's.
const std::string kAlignmentThenPicture = kAlignment + "<Down><Down><Down><Down><Enter>";

// A printing desk over a printer of the test's own, its settings file and pictures in a folder
// of the test's own.
class PrintingScreenTest : public ::testing::Test {
 protected:
  void make_desk(std::unique_ptr<machine::PrinterSink> printer,
                 app::PrinterFixed fixed = app::PrinterFixed::kNo,
                 app::Viewer viewer = app::Viewer::kNone) {
    connection = std::make_unique<app::PrinterConnection>(std::move(printer),
                                                          folder.path() / "last-job.prn");
    app::DeskPlaces places{folder.path(), folder.path() / "PRINTING.CFG",
                           folder.path() / "PRINTOUT.TXT"};
    places.viewer = (folder.path() / "viewer").string();
    desk = std::make_unique<app::HostPrintDesk>(*connection, places, machine::PrintSettings{},
                                                fixed, viewer, kGenerousTimeoutSeconds);
  }
  void SetUp() override {
    make_desk(std::make_unique<machine::FileSink>(folder.path() / "PRINTOUT.TXT"));
  }

  RunResult run(const std::string& keys, const std::string& job = "") {
    qs_test::RunRequest request;
    request.keys = std::string(kToPrinting) + keys;
    request.block[48] = job;
    request.printer = connection.get();
    request.print_desk = desk.get();
    return qs_test::run(request);
  }

  qs_test::TempDir folder;
  std::unique_ptr<app::PrinterConnection> connection;
  std::unique_ptr<app::HostPrintDesk> desk;
};

TEST_F(PrintingScreenTest, ShowsWhereTheCardsGoAndHowTheyAreLaidOut) {
  const auto result = run("");
  EXPECT_NE(result.row(1).find("PRINTER AND CARD PICTURES"), std::string::npos);
  EXPECT_EQ(result.text(4, 8, 9), "  PRINTER");
  EXPECT_EQ(result.colour(4, 8), kHighlight);
  EXPECT_EQ(result.text(4, 50, 28), "PRINTER FILE                ");
  // The name item names each of the three: with a printer file it shows and takes the file.
  EXPECT_EQ(result.text(5, 8, 31), "  PRINTER FILE, QUEUE OR DEVICE");
  EXPECT_EQ(result.text(5, 50, 26), "PRINTOUT.TXT (DATA FOLDER)");
  EXPECT_EQ(result.text(9, 50, 10), "CARD STOCK");
  EXPECT_EQ(result.text(10, 50, 3), " 0 ");
  EXPECT_EQ(result.text(11, 50, 3), " 0 ");
  EXPECT_EQ(result.colour(9, 50), kValue);
  EXPECT_TRUE(result.logged("cmd ~X:S=PRINTING/"));
}

TEST_F(PrintingScreenTest, ChangedSettingsAreShownAndKeptInTheSettingsFile) {
  // A queue for the printer; the sheet item twice, for the table's second sheet; the offsets
  // across and down, each the item below the one before.
  const auto result = run(kToQueue + "OFFICE<Enter>" + kSheet + "<Enter>" +
                          "<Down><Enter>2.5<Enter>" + "<Down><Enter>-3<Enter>");
  EXPECT_EQ(result.text(4, 50, 15), "CUPS QUEUE, RAW");
  EXPECT_EQ(result.text(5, 50, 7), "OFFICE ");
  EXPECT_EQ(result.text(9, 50, 25), "US LETTER ACROSS, 4 CARDS");
  EXPECT_EQ(result.text(10, 50, 5), " 2.5 ");
  EXPECT_EQ(result.text(11, 50, 4), "-3  ");
  EXPECT_EQ(result.text(18, 4, 30), "THE PRINTING SETTINGS ARE KEPT");
  EXPECT_EQ(folder.read("PRINTING.CFG"),
            "sink=queue\ntarget=OFFICE\nsheet=letter-4\noffset-x-mm=2.5\noffset-y-mm=-3\n");
  std::string problem;
  EXPECT_EQ(app::load_print_settings(folder.path() / "PRINTING.CFG", problem), desk->settings());
  EXPECT_EQ(problem, "");
}

TEST_F(PrintingScreenTest, ThePrinterItemPicksEachKindByItsNumber) {
  const auto asked = run(kPrinterKind + "x");
  EXPECT_EQ(asked.text(18, 4, 74), std::string(kKindQuestionText));
  EXPECT_EQ(asked.logged_starting("tone ").back(), "tone 40 20") << "x is no kind";
  const auto device = run(kToQueue + "OFFICE<Enter>" + kToDevice + "/dev/null<Enter>");
  EXPECT_FALSE(
      device.logged_starting("text 18 4 F1 PRINTER DEVICE NODE, SUCH AS /dev/usb/lp0 ?").empty());
  EXPECT_EQ(device.text(4, 50, 19), "PRINTER DEVICE NODE");
  EXPECT_EQ(device.text(5, 50, 10), "/dev/null ");
  // Straight back to the printer file; Enter alone is the default file in the data folder.
  const auto file = run(kToFile + "<Enter>");
  EXPECT_EQ(file.text(4, 50, 13), "PRINTER FILE ");
  EXPECT_EQ(file.text(5, 50, 26), "PRINTOUT.TXT (DATA FOLDER)");
  EXPECT_EQ(desk->settings(), machine::PrintSettings{});
  EXPECT_EQ(folder.read("PRINTING.CFG"),
            "sink=file\ntarget=\nsheet=\noffset-x-mm=0\noffset-y-mm=0\n");
}

// Each answer that cannot be used leaves the settings as they were, says why and sounds the
// tone; Esc leaves a question with nothing changed.
TEST_F(PrintingScreenTest, AnswersThatCannotBeUsedChangeNothing) {
  struct Case {
    const char* what;
    std::string keys;
    std::string says;  // on the notice row after "NOT CHANGED:"
  };
  const Case cases[] = {
      {"a queue name CUPS refuses", kToQueue + "TWO WORDS<Enter>",
       "\"TWO WORDS\" is no queue name"},
      {"a queue without a name", kToQueue + "<Enter>", "a queue or device needs its name"},
      {"a device that is a plain file", kToDevice + folder.write("lp0", "").string() + "<Enter>",
       folder.path().string() + "/lp0 is not a device: use the printer file"},
      {"a device that is not there", kToDevice + "/dev/no-such-lp<Enter>",
       "/dev/no-such-lp: No such file or directory"},
      {"a printer file in a folder that is not there",
       kToFile + (folder.path() / "gone" / "P.TXT").string() + "<Enter>",
       "the folder " + (folder.path() / "gone").string() + " does not exist"},
      {"a printer file that is a folder", kToFile + folder.path().string() + "<Enter>",
       folder.path().string() + " is a folder"},
      {"a relative printer file", kPrinterName + "cards.prn<Enter>",
       "the printer file must be an absolute path"},
      {"an offset past 50 mm", kAcross + "51<Enter>",
       "an offset is a number of millimetres from -50 to 50"},
      {"an offset that is no number", kDown + "2MM<Enter>",
       "an offset is a number of millimetres from -50 to 50"},
  };
  for (const Case& c : cases) {
    const auto result = run(c.keys);
    EXPECT_EQ(result.text(18, 4, 12), "NOT CHANGED:") << c.what;
    EXPECT_EQ(result.text(19, 4, static_cast<int>(c.says.size())), c.says) << c.what;
    EXPECT_EQ(result.logged_starting("tone ").back(), "tone 40 10") << c.what;
    EXPECT_EQ(desk->settings(), machine::PrintSettings{}) << c.what;
    EXPECT_FALSE(folder.exists("PRINTING.CFG")) << c.what;
  }
  const auto left = run(kPrinterKind + "<Esc>" + kToFile + "<Esc>" + kAcross + "7<Esc>");
  EXPECT_EQ(desk->settings(), machine::PrintSettings{});
  EXPECT_EQ(left.text(18, 4, 74), std::string(74, ' '));
}

TEST_F(PrintingScreenTest, TheSheetItemGoesThroughTheTableAndBackToCardStock) {
  const std::vector<std::pair<int, std::string>> presses = {
      {1, "US LETTER, 2 CARDS"}, {4, "A4 ACROSS, 4 CARDS"}, {5, "CARD STOCK"}};
  for (const auto& [count, shown] : presses) {
    std::string keys = "<Down><Down><Down><Down>";
    for (int i = 0; i < count; ++i) keys += "<Enter>";
    const auto result = run(keys);
    EXPECT_EQ(result.text(9, 50, 28), shown + std::string(28 - shown.size(), ' ')) << count;
    SetUp();
  }
}

TEST_F(PrintingScreenTest, AKeyTheScreenDoesNotTakeIsRefusedWithATone) {
  for (const std::string key : {"x", "<Left>", "<F1>"}) {
    const auto result = run(key);
    EXPECT_EQ(result.logged_starting("tone "), std::vector<std::string>{"tone 37 10"}) << key;
    EXPECT_EQ(result.colour(4, 8), kHighlight) << key;
    EXPECT_NE(result.row(1).find("PRINTER AND CARD PICTURES"), std::string::npos) << key;
  }
}

TEST_F(PrintingScreenTest, EscAndTheLastItemGoBackToTheMenu) {
  for (const std::string keys : {"<Esc>", "<Up><Enter>"}) {
    const auto result = run(keys);
    EXPECT_NE(result.row(1).find("QUILLSENDER POSTCARD MENU"), std::string::npos) << keys;
    EXPECT_EQ(result.count_logged("cmd ~X:S=MAILER/"), 2) << keys;
    EXPECT_EQ(result.colour(18, 8), kHighlight) << "the bar stays on the item: " << keys;
  }
}

TEST_F(PrintingScreenTest, TheAlignmentCardGoesWhereLpt1Leads) {
  const auto result = run(kAlignment);
  EXPECT_EQ(folder.read("PRINTOUT.TXT"), mailrun::alignment_card());
  EXPECT_EQ(result.text(18, 4, 30), "THE ALIGNMENT CARD IS PRINTED:");
}

TEST_F(PrintingScreenTest, APrinterThatFailsSaysWhyTheAlignmentCardWasNotPrinted) {
  make_desk(std::make_unique<printers::DeviceSink>("/dev/full", kGenerousTimeoutSeconds));
  const auto result = run(kAlignment);
  EXPECT_EQ(result.text(18, 4, 35), "THE ALIGNMENT CARD WAS NOT PRINTED:");
  EXPECT_EQ(result.text(19, 4, 34), "/dev/full: No space left on device");
  EXPECT_EQ(result.logged_starting("tone ").back(), "tone 40 10");
  // The failed job is over: a second try fails for the printer's reason again.
  EXPECT_EQ(run(kAlignment).text(19, 4, 34), "/dev/full: No space left on device");
}

// A printer file or device typed on the printing screen is taken as typed, whatever the PC's
// Caps Lock (here turned on with F12, the terminal's Caps Lock key), which stays as it was.
TEST_F(PrintingScreenTest, AHostNameIsTakenAsTypedWhateverCapsLock) {
  const std::string printer_file = (folder.path() / "Garden Club.prn").string();
  const struct {
    std::string keys;
    machine::SinkKind kind;
    std::string target;
  } cases[] = {
      {kToDevice + "/dev/null<Enter>", machine::SinkKind::kDevice, "/dev/null"},
      {kToFile + printer_file + "<Enter>", machine::SinkKind::kFile, printer_file},
  };
  for (const auto& each : cases) {
    SetUp();
    const auto result = run("<CapsLock>" + each.keys);
    EXPECT_EQ(desk->settings().sink, each.kind) << each.target;
    EXPECT_EQ(desk->settings().target, each.target) << result.dump;
    EXPECT_EQ(result.logged_starting("kbflags ").back(), "kbflags 64") << "Caps Lock back on";
  }
}

// A notice longer than its row goes on on the next one between two words, each row from the
// notice column: none is cut inside a word, and none starts with the blank it broke at.
TEST_F(PrintingScreenTest, LongNoticesBreakBetweenWords) {
  const auto rows_from_19 = [](const RunResult& result) {
    std::string joined;
    for (int row = 19; row <= 23; ++row) {
      std::string text = result.text(row, 4, 74);
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.empty()) break;
      joined += (joined.empty() ? "" : " ") + text;
    }
    return joined;
  };
  const std::string device = "/dev/usb/no-such-card-printer-on-this-machine-at-all";
  const std::string why = device + ": No such file or directory";
  ASSERT_GT(why.size(), 74u);
  const auto refused = run(kToDevice + device + "<Enter>");
  EXPECT_EQ(refused.text(18, 4, 12), "NOT CHANGED:");
  EXPECT_EQ(rows_from_19(refused), why) << refused.dump;

  const auto aligned = run(kAlignment);
  EXPECT_EQ(aligned.text(18, 4, 74),
            "THE ALIGNMENT CARD IS PRINTED: SET THE CARD STOCK SO THAT ITS CORNER MARKS");
  EXPECT_EQ(aligned.text(19, 4, 28), "STAND AT THE CARD'S CORNERS ") << aligned.dump;
}

// START A NEW PRINTER FILE shows what the printer file holds and empties it after a Y only.
TEST_F(PrintingScreenTest, ANewPrinterFileIsStartedAfterAYes) {
  run(kAlignment);
  const std::string card = mailrun::alignment_card();
  const std::string holds =
      "PRINTOUT.TXT HOLDS " + std::to_string(card.size()) + " BYTES, ABOUT 1 CARD";
  const auto kept = run(kNewPrinterFile + "xn");
  EXPECT_FALSE(kept.logged_starting("text 18 4 F1 " + holds).empty()) << kept.dump;
  EXPECT_EQ(kept.logged_starting("tone ").back(), "tone 40 20") << "x is no answer";
  EXPECT_EQ(folder.read("PRINTOUT.TXT"), card);
  const auto emptied = run(kNewPrinterFile + "y");
  EXPECT_EQ(emptied.text(18, 4, 52), "A NEW PRINTER FILE IS STARTED: PRINTOUT.TXT IS EMPTY");
  EXPECT_TRUE(folder.exists("PRINTOUT.TXT"));
  EXPECT_EQ(folder.read("PRINTOUT.TXT"), "");
  // The printer goes on appending to it.
  run(kAlignment);
  EXPECT_EQ(folder.read("PRINTOUT.TXT"), card);
  // A queue or a device has no printer file to start afresh.
  run(kToDevice + "/dev/null<Enter>");
  const auto no_file = run(kNewPrinterFile);
  EXPECT_EQ(no_file.text(18, 4, 20), "NO NEW PRINTER FILE:");
  EXPECT_EQ(no_file.text(19, 4, 25), "the printer is not a file");
}

// With the printer fixed by the command line, changed settings are kept for later runs while
// this run's cards still go where the command line said.
TEST_F(PrintingScreenTest, APrinterTheCommandLineChoseStaysForTheRun) {
  make_desk(std::make_unique<machine::FileSink>(folder.path() / "PRINTOUT.TXT"),
            app::PrinterFixed::kYes);
  const auto changed = run(kToQueue + "OFFICE<Enter>");
  EXPECT_EQ(changed.text(18, 4, 68),
            "KEPT FOR THE NEXT START: THIS RUN PRINTS WHERE ITS COMMAND LINE SAYS");
  run(kAlignment);
  EXPECT_EQ(desk->settings().target, "OFFICE");
  EXPECT_EQ(folder.read("PRINTOUT.TXT"), mailrun::alignment_card());
}

// A printer file of the settings that cannot be opened does not stop MAILER: it says so, and
// the cards go to the default printer file; when that cannot be opened either, printing fails
// with why.
TEST_F(PrintingScreenTest, AnUnopenablePrinterFileSendsTheCardsToTheDefaultOne) {
  machine::PrintSettings settings;
  settings.target = (folder.path() / "gone" / "CARDS.TXT").string();
  const struct {
    std::filesystem::path default_file;
    std::string notice;
    bool printed;
  } cases[] = {
      {folder.path() / "PRINTOUT.TXT",
       "THE PRINTER FILE CANNOT BE OPENED: PRINTING GOES TO PRINTOUT.TXT", true},
      {folder.write("plain", "") / "PRINTOUT.TXT",
       "NO PRINTER FILE CAN BE OPENED: PRINTING IS NOT POSSIBLE         ", false},
  };
  for (const auto& each : cases) {
    std::string notice;
    make_desk(app::printer_at_start(settings, each.default_file, kGenerousTimeoutSeconds, notice));
    desk->set_start_notice(notice);
    qs_test::RunRequest menu;
    menu.printer = connection.get();
    menu.print_desk = desk.get();
    EXPECT_EQ(qs_test::run(menu).text(21, 8, 64), each.notice) << "the first notice row";
    const auto card = run(kAlignment);
    if (each.printed) {
      EXPECT_EQ(folder.read("PRINTOUT.TXT"), mailrun::alignment_card());
    } else {
      EXPECT_EQ(card.text(18, 4, 35), "THE ALIGNMENT CARD WAS NOT PRINTED:");
      EXPECT_TRUE(card.text(19, 4, 74).starts_with("printer file " + folder.path().string()))
          << card.dump;
    }
  }
}

TEST_F(PrintingScreenTest, ThePictureOfTheLastJobIsAPdfAndWhereItIsShown) {
  const auto none = run(kPicture + "<Enter>");
  EXPECT_EQ(none.text(18, 4, 11), "NO PICTURE:");
  EXPECT_EQ(none.text(19, 4, 28), "nothing has been printed yet");

  const auto result = run(kAlignmentThenPicture + "<Enter>");
  EXPECT_EQ(result.text(18, 4, 33), "THE PICTURE OF 1 CARD IS IN      ");
  const std::string where = (folder.path() / app::kLastJobPicture).string();
  EXPECT_EQ(result.text(19, 4, static_cast<int>(where.size())), where);
  EXPECT_EQ(result.colour(19, 4), kValue);
  EXPECT_TRUE(folder.read(app::kLastJobPicture).starts_with("%PDF-"));
  EXPECT_EQ(result.text(21, 4, 18), std::string(18, ' ')) << "no graphical session: no offer";

  const auto wrong = run(kPicture + "0<Enter>");
  EXPECT_EQ(wrong.text(19, 4, 30), "a card has from 1 to 200 lines");

  // The message-only job's cards are 36 lines; another count can be typed.
  EXPECT_FALSE(run(kPicture, "6")
                   .logged_starting("text 18 4 F1 LINES TO A CARD (ENTER ALONE: 36) ?")
                   .empty());
  const auto typed = run(kAlignmentThenPicture + "11<Enter>");
  EXPECT_EQ(typed.text(18, 4, 28), "THE PICTURE OF 3 CARDS IS IN") << "33 lines as 3 cards of 11";
}

TEST_F(PrintingScreenTest, InAGraphicalSessionThePictureIsOfferedToTheViewer) {
  // The viewer of the test writes down the file it was given.
  folder.write("viewer", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/shown\"\n");
  std::filesystem::permissions(folder.path() / "viewer", std::filesystem::perms::owner_all);
  ::setenv("DISPLAY", ":99", 1);
  make_desk(std::make_unique<machine::FileSink>(folder.path() / "PRINTOUT.TXT"),
            app::PrinterFixed::kNo, app::Viewer::kSession);
  const std::string picture = kAlignmentThenPicture + "<Enter>";

  const auto declined = run(picture + "xn");
  EXPECT_EQ(declined.text(21, 4, 19), std::string(19, ' '));
  EXPECT_EQ(declined.logged_starting("tone ").back(), "tone 40 20") << "x is no answer";
  EXPECT_FALSE(folder.exists("shown"));

  const auto opened = run(picture + "Y");
  EXPECT_EQ(opened.text(21, 4, 20), "OPENED IN THE VIEWER");
  // The viewer runs beside the package: what it was given is written when it has started.
  const std::string picture_file = (folder.path() / app::kLastJobPicture).string();
  EXPECT_TRUE(qs_test::wait_generously([&] { return folder.read("shown") == picture_file; }))
      << folder.read("shown");

  // A viewer that cannot show the file ends at once with a status: the file was not opened.
  folder.write("viewer", "#!/bin/sh\nexit 3\n");
  const auto failed = run(picture + "Y");
  const std::string not_opened =
      "NOT OPENED: " + (folder.path() / "viewer").string() + " could not open it (status 3)";
  EXPECT_EQ(failed.text(21, 4, static_cast<int>(not_opened.size())), not_opened) << failed.dump;
  EXPECT_EQ(failed.text(18, 4, 27), "THE PICTURE OF 1 CARD IS IN") << "where it is stays shown";
  ::unsetenv("DISPLAY");
}

// A picture that cannot be written is told as such, and no viewer is offered it.
TEST_F(PrintingScreenTest, APictureThatCannotBeWrittenIsNotShown) {
  folder.write("viewer", "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/shown\"\n");
  std::filesystem::permissions(folder.path() / "viewer", std::filesystem::perms::owner_all);
  ::setenv("DISPLAY", ":99", 1);
  connection = std::make_unique<app::PrinterConnection>(
      std::make_unique<machine::FileSink>(folder.path() / "PRINTOUT.TXT"),
      folder.path() / "last-job.prn");
  // The pictures' folder is a plain file: LASTJOB.PDF cannot be made in it.
  app::DeskPlaces places{folder.write("pictures", ""), std::nullopt,
                         folder.path() / "PRINTOUT.TXT"};
  places.viewer = (folder.path() / "viewer").string();
  desk = std::make_unique<app::HostPrintDesk>(*connection, places, machine::PrintSettings{},
                                              app::PrinterFixed::kNo, app::Viewer::kSession,
                                              kGenerousTimeoutSeconds);
  const auto result = run(kAlignmentThenPicture + "<Enter>Y");
  EXPECT_EQ(result.text(18, 4, 11), "NO PICTURE:") << result.dump;
  EXPECT_NE(result.row(19).find("cannot write " + folder.path().string()), std::string::npos)
      << result.dump;
  // No viewer: it was not even offered the picture.
  EXPECT_TRUE(std::none_of(result.log.begin(), result.log.end(), [](const std::string& line) {
    return line.find("OPEN IT NOW") != std::string::npos;
  }));
  EXPECT_FALSE(folder.exists("shown"));
  ::unsetenv("DISPLAY");
}

}  // namespace
}  // namespace printing_test
