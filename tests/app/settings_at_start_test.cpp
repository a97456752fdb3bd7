// The printing settings a run in the terminal starts with: a file that cannot be used is moved
// aside whole and said, never written over by a later change.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/host_print_desk.h"
#include "app/printer_connection.h"
#include "app/settings_at_start.h"
#include "tests/support/harness.h"

namespace {

using machine::PrintSettings;
using machine::SinkKind;

TEST(SettingsAtStart, AFileThatCannotBeReadGoesAsideWholeAndTheDefaultsAreUsed) {
  qs_test::TempDir folder;
  const auto file = folder.path() / "PRINTING.CFG";
  const std::string first = "sink=parallel\ntarget=/dev/lp9\n";
  const std::string second = "offset-x-mm=2cm\n";
  folder.write("PRINTING.CFG", first);
  const auto one = app::take_print_settings(file);
  EXPECT_EQ(one.settings, PrintSettings{});
  EXPECT_EQ(one.problem, file.string() +
                             ":1: sink must be file, queue or device (settings not "
                             "used); the file is now " +
                             file.string() + ".bad");
  EXPECT_EQ(one.notice, "THE PRINTING SETTINGS COULD NOT BE READ: THE FILE IS NOW " +
                            file.string() + ".bad. THE DEFAULTS ARE USED");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(folder.read("PRINTING.CFG.bad"), first);

  // The next one takes the next free name; the first stays as it was.
  folder.write("PRINTING.CFG", second);
  const auto two = app::take_print_settings(file);
  EXPECT_NE(two.notice.find("THE FILE IS NOW " + file.string() + ".bad2."), std::string::npos)
      << two.notice;
  EXPECT_EQ(folder.read("PRINTING.CFG.bad2"), second);
  EXPECT_EQ(folder.read("PRINTING.CFG.bad"), first);
}

TEST(SettingsAtStart, AFolderInTheFilesPlaceIsNamedAndLeftAlone) {
  qs_test::TempDir folder;
  const auto file = folder.path() / "PRINTING.CFG";
  std::filesystem::create_directories(file);
  const auto taken = app::take_print_settings(file);
  EXPECT_EQ(taken.settings, PrintSettings{});
  EXPECT_EQ(taken.problem, file.string() + ": it is a folder (settings not used)");
  EXPECT_EQ(taken.notice, "THE PRINTING SETTINGS " + file.string() +
                              " IS A FOLDER: THE DEFAULTS ARE USED AND NO CHANGE CAN BE KEPT");
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(SettingsAtStart, AGoodFileOrNoneIsUsedAsItIsAndAnUnknownSheetIsSaid) {
  qs_test::TempDir folder;
  const auto file = folder.path() / "PRINTING.CFG";
  const auto none = app::take_print_settings(file);
  EXPECT_EQ(none.settings, PrintSettings{});
  EXPECT_EQ(none.problem + none.notice, "");

  folder.write("PRINTING.CFG", "sink=queue\ntarget=OFFICE\n");
  const auto good = app::take_print_settings(file);
  EXPECT_EQ(good.settings, (PrintSettings{SinkKind::kQueue, "OFFICE", "", 0, 0, ""}));
  EXPECT_EQ(good.problem + good.notice, "");

  folder.write("PRINTING.CFG", "sink=queue\ntarget=OFFICE\nsheet=a5-8\n");
  const auto part = app::take_print_settings(file);
  EXPECT_EQ(part.settings, (PrintSettings{SinkKind::kQueue, "OFFICE", "", 0, 0, ""}));
  EXPECT_EQ(part.notice, "THE PRINTING SETTINGS ARE USED IN PART: " + file.string() +
                             ": no sheet is called a5-8");
  EXPECT_TRUE(std::filesystem::exists(file));  // the rest of it is in use: it stays
}

}  // namespace

namespace {

// A change of the settings that cannot be kept (a folder in the file's place) is refused with
// the host's words, and the settings stay as they were.
TEST(SettingsAtStart, AChangeThatCannotBeWrittenSaysWhy) {
  qs_test::TempDir folder;
  const auto file = folder.path() / "PRINTING.CFG";
  std::filesystem::create_directories(file);
  app::PrinterConnection connection(std::make_unique<machine::DiscardSink>(),
                                    folder.path() / "last-job.prn");
  app::HostPrintDesk desk(connection, {folder.path(), file, folder.path() / "PRINTOUT.TXT"},
                          PrintSettings{}, app::PrinterFixed::kYes, app::Viewer::kNone, 1);
  PrintSettings wanted;
  wanted.offset_x_mm = 2;
  const auto outcome = desk.change_settings(wanted);
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(outcome.text, "cannot write " + file.string() + ": Is a directory");
  EXPECT_EQ(desk.settings(), PrintSettings{});
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

}  // namespace
