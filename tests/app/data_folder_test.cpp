// The user's data folder as the first run makes it.
#include <gtest/gtest.h>

#include "app/data_folder.h"
#include "lists/list_import.h"
#include "tests/support/harness.h"

namespace {

// The sample spreadsheet export holds the sample list's members: importing it gives that list.
TEST(DataFolder, TheSampleCsvImportsToTheSampleListByteForByte) {
  qs_test::TempDir dir;
  app::prepare_user_data_folder(dir.path() / "quillsender");
  const std::string csv = dir.read("quillsender/MEMBERS.CSV");
  lists::ImportResult result;
  machine::InputError error;
  ASSERT_TRUE(lists::plan_import(csv, {"MEMBERS", {}, false}, result, error)) << error.message;
  ASSERT_EQ(result.lists.size(), 1u);
  EXPECT_EQ(result.lists[0].bytes, dir.read("quillsender/MEMBERS"));
  EXPECT_TRUE(result.notes.empty());
  EXPECT_EQ(result.summary.back(), "not used: column 7 \"Email\"");
}

}  // namespace
