// The package as `cmake --install` lays it out under a prefix, and the installed executable
// finding its own files there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/app/executable.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(QS_SOURCE_DIR) / "samples";

// Every file and link below the folder, as paths relative to it.
std::set<std::string> files_below(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory() || entry.is_symlink())
      files.insert(entry.path().lexically_relative(folder).string());
  return files;
}

class InstallTree : public ::testing::Test {
 protected:
  qs_test::TempDir dir;
  fs::path prefix() const { return dir.path() / "prefix"; }
  // Installs the build under the prefix, staged below DESTDIR when one is given.
  Outcome install(const fs::path& install_prefix, const std::string& destdir = {}) const {
    const std::string stage = destdir.empty() ? "" : "DESTDIR='" + destdir + "' ";
    return run_shell(stage + "'" QS_CMAKE "' --install '" QS_BINARY_DIR "' --prefix '" +
                     install_prefix.string() + "'");
  }
};

TEST_F(InstallTree, EveryFileHasItsPlaceUnderThePrefix) {
  const auto outcome = install(prefix());
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  std::set<std::string> expected = {
      "bin/quillsender",
      "share/man/man1/quillsender.1.gz",
      "share/man/man1/quillsender-list.1.gz",
      "share/man/man1/quillsender-preview.1.gz",
      "share/man/man1/quillsender-print-sheet.1.gz",
      "share/man/man5/quillsender-files.5.gz",
      "share/bash-completion/completions/quillsender",
      "share/doc/quillsender/README.md",
      "share/doc/quillsender/docs/machine-cli.md",
      "share/doc/quillsender/docs/images/list-card.png",
      "share/doc/quillsender/copyright",
      "share/doc/quillsender/changelog.gz",
      // the printing parts' own package has its copyright and changelog too
      "share/doc/quillsender-printing/copyright",
      "share/doc/quillsender-printing/changelog.gz",
  };
  for (const auto& sample : fs::directory_iterator(kSamples))
    expected.insert("share/quillsender/samples/" + sample.path().filename().string());
  // The parts loaded on demand, where the executable looks for them.
  for (const char* module : {"render.so", "cups.so"})
    expected.insert((fs::path("bin") / QS_MODULE_DIR / module).lexically_normal().string());
  EXPECT_EQ(files_below(prefix()), expected);
  EXPECT_EQ(fs::status(prefix() / "bin/quillsender").permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  // print-sheet's page is preview's.
  EXPECT_EQ(fs::read_symlink(prefix() / "share/man/man1/quillsender-print-sheet.1.gz"),
            "quillsender-preview.1.gz");
  const auto page = run_shell("man -M '" + (prefix() / "share/man").string() +
                              "' quillsender-print-sheet | head -n 3");
  EXPECT_NE(page.output.find("QUILLSENDER-PREVIEW(1)"), std::string::npos) << page.output;
  // The installed executable finds the installed parts it loads on demand.
  const auto version = run_shell("'" + (prefix() / "bin/quillsender").string() + "' --version");
  for (const char* part : {"card pictures (PDF and PNG): present", "CUPS printing: present"})
    EXPECT_NE(version.output.find(part), std::string::npos) << version.output;
}

// The installed executable reads the installed samples, not the build tree's: a sample taken out
// of the installed folder is missing from the new data folder.
TEST_F(InstallTree, TheInstalledExecutableMakesTheDataFolderFromTheInstalledSamples) {
  ASSERT_EQ(install(prefix()).status, 0);
  fs::remove(prefix() / "share/quillsender/samples/SAMPLE.MSS");
  const auto home = dir.path() / "home";
  const auto outcome = run_shell("env -u XDG_DATA_HOME HOME='" + home.string() + "' '" +
                                 (prefix() / "bin/quillsender").string() + "' list check MEMBERS");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("C:\\MEMBERS: "), std::string::npos) << outcome.output;
  const auto data = home / ".local/share/quillsender";
  EXPECT_TRUE(fs::exists(data / "MEMBERS"));
  EXPECT_TRUE(fs::exists(data / "SAMPLE.RPL"));
  EXPECT_FALSE(fs::exists(data / "SAMPLE.MSS"));
}

// The installed help names the installed description of the command line, for the machine and
// for a command alike.
TEST_F(InstallTree, TheInstalledHelpNamesTheInstalledDescription) {
  ASSERT_EQ(install(prefix()).status, 0);
  const std::string described =
      (prefix() / "share/doc/quillsender/docs/machine-cli.md").string() + ".\n";
  for (const char* help : {"--help", "preview --help", "list check --help"}) {
    const auto outcome = run_shell("'" + (prefix() / "bin/quillsender").string() + "' " + help);
    EXPECT_EQ(outcome.status, 0) << help;
    EXPECT_NE(outcome.output.find(described), std::string::npos) << help << ": " << outcome.output;
  }
}

// DESTDIR stages the files for a package: they land below it, laid out for the prefix, and
// nothing is written at the prefix itself.
TEST_F(InstallTree, DestdirStagesTheFilesBelowItForThePrefix) {
  const auto stage = dir.path() / "stage";
  const fs::path prefix_of_the_stage = dir.path() / "never";
  const auto outcome = install(prefix_of_the_stage, stage.string());
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const auto staged = stage / fs::relative(prefix_of_the_stage, "/");
  EXPECT_TRUE(fs::exists(staged / "bin/quillsender"));
  EXPECT_TRUE(fs::exists(staged / "share/quillsender/samples/MEMBERS"));
  EXPECT_FALSE(fs::exists(prefix_of_the_stage));
}

// The packages' changelog begins with this version, by the package's maintainer.
TEST(PackageChangelog, ItsNewestEntryIsThisVersion) {
  std::ifstream changelog(fs::path(QS_SOURCE_DIR) / "packaging/changelog");
  std::string first;
  std::getline(changelog, first);
  EXPECT_EQ(first, "quillsender (" QS_VERSION ") stable; urgency=medium");
  std::string line, signature;
  while (std::getline(changelog, line) && signature.empty())
    if (line.starts_with(" -- ")) signature = line;
  EXPECT_TRUE(signature.starts_with(" -- QUILLSENDER developers <quillsender@example.org>  "))
      << signature;
}

// The README's install commands name the package of this version.
TEST(InstallingInTheReadme, NamesThePackageOfThisVersion) {
  std::ifstream readme(fs::path(QS_SOURCE_DIR) / "README.md");
  const std::string text{std::istreambuf_iterator<char>(readme), std::istreambuf_iterator<char>()};
  const std::string named = "quillsender_" QS_VERSION "_";
  std::size_t packages = 0, of_this_version = 0;
  for (auto at = text.find("quillsender_"); at != std::string::npos;
       at = text.find("quillsender_", at + 1)) {
    ++packages;
    if (text.compare(at, named.size(), named) == 0) ++of_this_version;
  }
  EXPECT_GE(packages, 2u);
  EXPECT_EQ(of_this_version, packages);
}

}  // namespace
