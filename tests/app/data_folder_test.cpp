// The user's data folder as the first run makes it, from the sample files the package carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "lists/list_import.h"
#include "tests/app/executable.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(QS_SOURCE_DIR) / "samples";

// The names of the files in a folder, in order.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder holds the bytes of the sample of its name, and no other file is there.
void expect_the_samples_in(const fs::path& folder) {
  const auto names = names_in(folder);
  EXPECT_EQ(names, names_in(kSamples));
  for (const auto& name : names)
    EXPECT_EQ(bytes_of(folder / name), bytes_of(kSamples / name)) << name;
}

// The sample spreadsheet export holds the sample list's members, in mixed case and with a second
// address line as spreadsheets keep them: importing it gives that list.
TEST(DataFolder, TheSampleCsvImportsToTheSampleListByteForByte) {
  qs_test::TempDir dir;
  ASSERT_TRUE(app::seed_data_folder(dir.path() / "quillsender", kSamples).empty());
  const std::string csv = dir.read("quillsender/MEMBERS.CSV");
  lists::ImportResult result;
  machine::InputError error;
  ASSERT_TRUE(lists::plan_import(csv, {"MEMBERS", {}, false}, result, error)) << error.message;
  ASSERT_EQ(result.lists.size(), 1u);
  EXPECT_EQ(result.lists[0].bytes, dir.read("quillsender/MEMBERS"));
  EXPECT_TRUE(result.notes.empty());
  EXPECT_NE(std::find(result.summary.begin(), result.summary.end(),
                      "Street 2      from column 4 \"Address 2\", joined onto the street"),
            result.summary.end());
  EXPECT_TRUE(dir.read("quillsender/MEMBERS").find("\"400 MAIN ST APT 4\"") != std::string::npos);
}

TEST(DataFolder, ANewFolderGetsACopyOfEverySampleAndAnOldOneIsLeftAsItIs) {
  qs_test::TempDir dir;
  const auto folder = dir.path() / "share" / "quillsender";
  EXPECT_TRUE(app::seed_data_folder(folder, kSamples).empty());
  expect_the_samples_in(folder);

  fs::remove(folder / "MEMBERS");
  dir.write("share/quillsender/MINE", "kept");
  EXPECT_TRUE(app::seed_data_folder(folder, kSamples).empty());
  EXPECT_FALSE(dir.exists("share/quillsender/MEMBERS"));
  EXPECT_EQ(dir.read("share/quillsender/MINE"), "kept");
}

// What cannot be done is said in the host's words; a folder without samples is still made.
TEST(DataFolder, MissingSamplesAndAFolderThatCannotBeMadeAreTold) {
  qs_test::TempDir dir;
  dir.write("a-file", "");
  fs::create_directories(dir.path() / "no-samples");
  const struct {
    const char* case_name;
    fs::path folder;
    fs::path samples;
    bool made;
    std::string said;
  } cases[] = {
      {"samples not there", dir.path() / "one", dir.path() / "nowhere", true,
       "the data folder " + (dir.path() / "one").string() + " is made without the sample files: " +
           (dir.path() / "nowhere").string() + ": No such file or directory"},
      {"samples folder empty", dir.path() / "two", dir.path() / "no-samples", true,
       (dir.path() / "no-samples").string() + " holds none"},
      {"package folder unknown", dir.path() / "three", fs::path(), true,
       "without the sample files: the package's own folder cannot be found"},
      {"folder under a file", dir.path() / "a-file" / "data", kSamples, false,
       "the data folder " + (dir.path() / "a-file" / "data").string() +
           " cannot be made: Not a directory"},
  };
  for (const auto& c : cases) {
    const auto problems = app::seed_data_folder(c.folder, c.samples);
    ASSERT_EQ(problems.size(), 1u) << c.case_name;
    EXPECT_NE(problems[0].find(c.said), std::string::npos) << c.case_name << ": " << problems[0];
    EXPECT_EQ(fs::is_directory(c.folder), c.made) << c.case_name;
    if (c.made) {
      EXPECT_TRUE(names_in(c.folder).empty()) << c.case_name;
    }
  }
}

// The executable finds its samples at ../share/quillsender/samples from its own folder, wherever
// it is put: the build tree has them there, and a copy elsewhere reads the copy's own.
class DataFolderOfTheExecutable : public ::testing::Test {
 protected:
  qs_test::TempDir dir;
  fs::path home() const { return dir.path() / "home"; }
  fs::path data() const { return home() / ".local/share/quillsender"; }
  // list check MEMBERS by the executable at the path, for a user whose data folder is new.
  Outcome check_members(const fs::path& executable) const {
    return run_shell("env -u XDG_DATA_HOME HOME='" + home().string() + "' '" + executable.string() +
                     "' list check MEMBERS");
  }
  fs::path copy_of_the_executable() const {
    fs::create_directories(dir.path() / "prefix/bin");
    const auto copy = dir.path() / "prefix/bin/quillsender";
    fs::copy_file(QS_EXECUTABLE, copy);
    return copy;
  }
};

TEST_F(DataFolderOfTheExecutable, TheBuildTreeHasTheSamplesWhereTheExecutableLooks) {
  const auto outcome = check_members(QS_EXECUTABLE);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("C:\\MEMBERS: "), std::string::npos) << outcome.output;
  expect_the_samples_in(data());
}

TEST_F(DataFolderOfTheExecutable, ACopyElsewhereReadsTheSamplesBesideIt) {
  const auto executable = copy_of_the_executable();
  dir.write("prefix/share/quillsender/samples/MEMBERS", " 0 \r\n");
  const auto outcome = check_members(executable);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("C:\\MEMBERS: 0 records"), std::string::npos) << outcome.output;
  EXPECT_EQ(names_in(data()), std::vector<std::string>{"MEMBERS"});
}

TEST_F(DataFolderOfTheExecutable, WithoutSamplesTheFolderIsMadeEmptyAndTheUserIsTold) {
  const auto executable = copy_of_the_executable();
  const auto outcome = check_members(executable);
  const auto samples = dir.path() / "prefix/share/quillsender/samples";
  EXPECT_NE(outcome.output.find("quillsender: the data folder " + data().string() +
                                " is made without the sample files: " + samples.string() +
                                ": No such file or directory\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_EQ(outcome.status, 1) << outcome.output;  // no list MEMBERS to check
  ASSERT_TRUE(fs::is_directory(data()));
  EXPECT_TRUE(names_in(data()).empty());
}

}  // namespace

namespace {

// The first run names what it made, for the welcome; a later run finds the folder and makes
// nothing.
TEST(DataFolder, TheFirstRunSaysWhichSamplesItMade) {
  qs_test::TempDir dir;
  const auto made = app::prepare_user_data_folder(dir.path() / "quillsender");
  EXPECT_EQ(made, (std::vector<std::string>{"MEMBERS", "MEMBERS.CSV", "SAMPLE.MSS", "SAMPLE.RPL"}));
  for (const auto& name : made) EXPECT_TRUE(dir.exists("quillsender/" + name)) << name;
  EXPECT_TRUE(app::prepare_user_data_folder(dir.path() / "quillsender").empty());
}

}  // namespace
