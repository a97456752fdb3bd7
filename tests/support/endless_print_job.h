// A printer file that never ends: a named pipe the test keeps filling with cards from a thread
// of its own, so that a picture of it is being drawn for as long as the test wants, whatever the
// machine's load.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace qs_test {

class EndlessPrintJob {
 public:
  // Puts the pipe in the place of the file (a file there is removed).
  explicit EndlessPrintJob(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (::mkfifo(file.c_str(), 0600) != 0) return;
    // Opened for reading too, so that neither end waits for the other.
    descriptor_ = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
    if (descriptor_ < 0) return;
    feeder_ = std::thread([this] {
      std::string card = "\x12";
      for (int line = 1; line <= 33; ++line)
        card += "CARD LINE " + std::to_string(line) + " OF A PRINT JOB THAT GOES ON\r\n";
      std::size_t at = 0;
      while (!stop_) {
        const ssize_t written = ::write(descriptor_, card.data() + at, card.size() - at);
        if (written > 0)
          at = (at + static_cast<std::size_t>(written)) % card.size();
        else if (errno == EAGAIN)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else
          return;
      }
    });
  }
  ~EndlessPrintJob() {
    stop_ = true;
    if (feeder_.joinable()) feeder_.join();
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  EndlessPrintJob(const EndlessPrintJob&) = delete;
  EndlessPrintJob& operator=(const EndlessPrintJob&) = delete;

  bool ready() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
  std::atomic<bool> stop_{false};
  std::thread feeder_;
};

}  // namespace qs_test
