// The printing settings file: what a run starts with, and every way a file can be unusable,
// which gives the defaults and says where.
#include <gtest/gtest.h>

#include "app/host_print_desk.h"
#include "tests/support/harness.h"

namespace printing_test {
namespace {

using machine::PrintSettings;
using machine::SinkKind;

TEST(PrintSettingsTest, AFileGivesItsSettingsAndPassesOverKeysItDoesNotKnow) {
  qs_test::TempDir folder;
  std::string problem;
  EXPECT_EQ(app::load_print_settings(folder.path() / "PRINTING.CFG", problem), PrintSettings{});
  EXPECT_EQ(problem, "") << "no file: the defaults";

  // The text mixes a # line, CRLF line ends and the unknown key colour with known keys. The \r
  // must not end up in a value, or the target and the sheet would differ from those expected.
  const auto file =
      folder.write("PRINTING.CFG",
                   "# kept by MAILER\r\nsink=device\r\ntarget=/dev/usb/lp0\r\n"
                   "sheet=a4-2\r\ncolour=blue\r\noffset-x-mm=-1.5\r\noffset-y-mm=4\r\n"
                   "sheet-queue=Office\r\n");
  const PrintSettings expected{SinkKind::kDevice, "/dev/usb/lp0", "a4-2", -1.5, 4, "Office"};
  EXPECT_EQ(app::load_print_settings(file, problem), expected);
  EXPECT_EQ(problem, "");
}

TEST(PrintSettingsTest, AnUnusableFileGivesTheDefaultsAndSaysWhere) {
  struct Case {
    std::string text;
    std::string problem;  // after the file's name
  };
  // A fault seen in one line is reported with that line's number, while a value that reads well
  // but is refused has none: 2cm is no number and gives ":1:", but 51 is a number past the limit
  // of 50 and gives only ": ".
  const Case cases[] = {
      {"sink=queue\nsink=parallel\n", ":2: sink must be file, queue or device"},
      {"sink=file\nmargin\n", ":2: expects KEY=VALUE"},
      {"offset-y-mm=2cm\n", ":1: offset-y-mm must be a number of millimetres"},
      {"offset-x-mm=51\n", ": an offset is more than 50 mm"},
      {"sink=queue\ntarget=my queue\n", ": \"my queue\" is no queue name"},
      {"sink=device\ntarget=lp0\n", ": the device must be an absolute path"},
      {"sheet-queue=Front Desk\n", ": \"Front Desk\" is no queue name"},
      {"sink=file\ntarget=cards.prn\n", ": the printer file must be an absolute path"},
  };
  for (const Case& c : cases) {
    qs_test::TempDir folder;
    const auto file = folder.write("PRINTING.CFG", c.text);
    std::string problem;
    // Nothing read before the fault survives: in the first case sink=queue is valid, yet the
    // second line's parallel brings back the default sink too.
    EXPECT_EQ(app::load_print_settings(file, problem), PrintSettings{}) << c.text;
    EXPECT_EQ(problem, file.string() + c.problem) << c.text;
  }
  // A sheet the table does not have: the rest is kept, on card stock.
  qs_test::TempDir folder;
  const auto file = folder.write("PRINTING.CFG", "sink=queue\ntarget=OFFICE\nsheet=a5-8\n");
  std::string problem;
  // The outer parentheses keep the macro from taking the commas between the braces as argument
  // separators. Here a problem is reported although the sink and target are kept, so a problem
  // text alone does not mean the defaults.
  EXPECT_EQ(app::load_print_settings(file, problem),
            (PrintSettings{SinkKind::kQueue, "OFFICE", "", 0, 0, ""}));
  EXPECT_EQ(problem, file.string() + ": no sheet is called a5-8");
}

}  // namespace
}  // namespace printing_test
