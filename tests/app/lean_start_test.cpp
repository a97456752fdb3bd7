// A session maps only what it needs: the renderer and CUPS printing are modules loaded when a
// picture or a queue is first wanted, found beside the executable, and a package without them
// still runs everything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/app/executable.h"
#include "tests/support/harness.h"

namespace {

// The printing libraries no session but a picture's or a queue's may bring in.
constexpr const char* kPrintingLibraries[] = {"cairo", "pango", "fontconfig", "freetype", "cups"};

// Every library the dynamic loader brought into the run, those opened later included: its
// own record of the run (LD_DEBUG=files), read back from the folder.
std::string libraries_loaded(const qs_test::TempDir& dir, const std::string& arguments) {
  const auto records = dir.path() / "loader";
  std::filesystem::remove_all(records);
  std::filesystem::create_directories(records);
  run_executable(arguments, dir.path().string(),
                 "LD_DEBUG=files LD_DEBUG_OUTPUT='" + (records / "run").string() + "' ");
  std::string loaded;
  for (const auto& record : std::filesystem::directory_iterator(records)) {
    std::ifstream in(record.path());
    for (std::string line; std::getline(in, line);)
      if (const auto at = line.find("file="); at != std::string::npos)
        loaded += line.substr(at, line.find(' ', at) - at) + "\n";
  }
  return loaded;
}

TEST(LeanStart, SessionsMapNoPrintingLibrary) {
  qs_test::TempDir dir;
  dir.write("keys", "<Down><Down><Up><Up><Enter>");  // MAILER's menu, then its first job
  dir.write("block", std::string(48, '\n'));
  const std::string drive = " --drive C=" + dir.path().string();
  const std::string sessions[] = {
      "--keys keys" + drive,                              // MAILER, and MAILRUN started from it
      "--keys keys --block block" + drive + " NOTEEDIT",  // a program on its own
      "list check MEMBERS" + drive,                       // the list tools
      "--help",
  };
  for (const auto& session : sessions) {
    const std::string loaded = libraries_loaded(dir, session);
    EXPECT_NE(loaded.find("libstdc++"), std::string::npos) << session << " ran:\n" << loaded;
    for (const char* library : kPrintingLibraries)
      EXPECT_EQ(loaded.find(library), std::string::npos) << session << " maps " << library << ":\n"
                                                         << loaded;
  }
  // A picture brings the renderer in, and with it cairo: what the check looks for is there to see.
  dir.write("PRN", "CARD\r\n");
  const std::string picture = libraries_loaded(dir, "preview PRN -o cards.pdf");
  EXPECT_NE(picture.find("render.so"), std::string::npos) << picture;
  EXPECT_NE(picture.find("cairo"), std::string::npos) << picture;
  EXPECT_EQ(picture.find("cups"), std::string::npos) << picture;
}

TEST(LeanStart, TheVersionSaysWhichPartsArePresent) {
  const auto shown = run_executable("--version");
  EXPECT_EQ(shown.status, 0);
  EXPECT_TRUE(shown.output.starts_with("quillsender " QS_VERSION "\n")) << shown.output;
  EXPECT_NE(shown.output.find("card pictures (PDF and PNG): present"), std::string::npos)
      << shown.output;
  EXPECT_NE(shown.output.find("CUPS printing: present"), std::string::npos) << shown.output;
}

// The executable alone, in a folder with no lib/quillsender beside it: everything but pictures
// and queues works, and those fail as a user would see them fail.
TEST(LeanStart, WithoutItsModulesThePackageRunsAndSaysWhatIsMissing) {
  qs_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "bin");
  const auto alone = dir.path() / "bin" / "quillsender";
  std::filesystem::copy_file(QS_EXECUTABLE, alone);
  const auto run_alone = [&](const std::string& arguments) {
    return run_program(alone.string(), arguments, dir.path().string());
  };
  const auto version = run_alone("--version");
  EXPECT_EQ(version.status, 0) << version.output;
  EXPECT_NE(version.output.find("card pictures (PDF and PNG): missing"), std::string::npos)
      << version.output;
  EXPECT_NE(version.output.find("CUPS printing: missing"), std::string::npos) << version.output;

  dir.write("PRN", "CARD\r\n");
  dir.write("keys", "<Down>");
  const auto picture = run_alone("preview PRN -o cards.pdf");
  EXPECT_EQ(picture.status, 4) << picture.output;
  EXPECT_NE(picture.output.find("card pictures (PDF and PNG) is not installed"), std::string::npos)
      << picture.output;
  EXPECT_FALSE(dir.exists("cards.pdf"));
  const auto menu = run_alone("--keys keys --drive C=" + dir.path().string());
  EXPECT_EQ(menu.status, 3) << "MAILER ran until the keys ran out:\n" << menu.output;
  // MAILER's sheets item says the part is missing before it asks for anything.
  dir.write("sheet-keys", "<Up><Up><Enter><Up><Up><Enter>");
  run_alone("--keys sheet-keys --screen screen.txt --drive C=" + dir.path().string());
  const std::string screen = dir.read("screen.txt");
  EXPECT_NE(screen.find("THE SHEETS WERE NOT SENT:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("card pictures (PDF and PNG) is not installed"), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("CUPS QUEUE FOR THE SHEETS"), std::string::npos) << screen;

  // Installed as the package installs them, the modules are found from the executable's folder.
  const auto modules = dir.path() / "bin" / QS_MODULE_DIR;
  std::filesystem::create_directories(modules);
  const auto built = std::filesystem::path(QS_EXECUTABLE).parent_path() / QS_MODULE_DIR;
  for (const char* module : {"render.so", "cups.so"})
    std::filesystem::copy_file(built / module, modules / module);
  const auto installed = run_alone("--version");
  EXPECT_NE(installed.output.find("card pictures (PDF and PNG): present"), std::string::npos)
      << installed.output;
  EXPECT_NE(installed.output.find("CUPS printing: present"), std::string::npos) << installed.output;
  EXPECT_EQ(run_alone("preview PRN -o cards.pdf").status, 0);
  EXPECT_TRUE(dir.exists("cards.pdf"));
}

}  // namespace
