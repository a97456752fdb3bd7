// A test of the list tools on the command line: a folder of its own, drive C in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/harness.h"

namespace {

class ListDriveTest : public ::testing::Test {
 protected:
  qs_test::TempDir dir;
  std::string path(const std::string& name) const { return (dir.path() / name).string(); }
  // The option that makes the folder's c drive C.
  std::string drive() const { return " --drive C=" + path("c"); }
  std::string list_file(const std::string& name) const { return dir.read("c/" + name); }
  void SetUp() override { std::filesystem::create_directories(dir.path() / "c"); }
};

}  // namespace
