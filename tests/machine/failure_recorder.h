// Test helpers for the machine's devices: a failure handler that records every failure and either
// abandons the step or asks for it again, and a fresh host folder per test.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "machine/failure.h"

namespace machine_test {

// Thrown by the handler to continue "elsewhere": the test's own place.
struct Abandoned {
  machine::Failure failure;
};

class FailureRecorder : public machine::FailureHandler {
 public:
  explicit FailureRecorder(machine::Failures& failures) { failures.set_handler(this); }

  // Asks for the failed step again this many times before abandoning; before each retry the
  // step may change the world (create a file, clear a fault).
  void retry(int times, std::function<void()> before_retry = {}) {
    retries_left_ = times;
    before_retry_ = std::move(before_retry);
  }

  void on_failure(const machine::Failure& failure) override {
    codes.push_back(failure.code);
    if (retries_left_ > 0) {
      --retries_left_;
      if (before_retry_) before_retry_();
      return;
    }
    throw Abandoned{failure};
  }

  // The code of the failure that abandoned the step, 0 when it went through.
  template <class Step>
  int failure_of(Step step) {
    try {
      step();
    } catch (const Abandoned& abandoned) {
      return abandoned.failure.code;
    }
    return 0;
  }

  std::vector<int> codes;

 private:
  int retries_left_ = 0;
  std::function<void()> before_retry_;
};

// A fresh folder under the system's temporary folder, removed with the object.
class HostFolder {
 public:
  HostFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qs-drive-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~HostFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  HostFolder(const HostFolder&) = delete;
  HostFolder& operator=(const HostFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  std::filesystem::path write(const std::string& name, const std::string& bytes) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  // Every host name in the folder (not below it), sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace machine_test
