// How fast printed cards become a PDF: 500 and 5,000 list cards rendered to card stock pages,
// each count in a process of its own, with the time per card and that process's peak memory
// (the middle of three rounds).
// A PDF of 500 cards must take under 0.22 s (twenty times faster than the 4.4 s of a label
// program merging 500 postcards), the time must grow with the cards in proportion, and the
// peak memory must not grow with them (cards are streamed to the PDF).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "render/render.h"

namespace {

constexpr double kTargetSecondsFor500 = 4.4 / 20;
// Each count is rendered this many times and the middle time kept: the machine is shared.
constexpr int kRounds = 3;

// The first list card of the known stream: header, message and address, 33 lines.
std::string one_list_card() {
  std::ifstream in(std::filesystem::path(QS_SOURCE_DIR) / "tests/render/cards/cards-33.prn",
                   std::ios::binary);
  const std::string stream{std::istreambuf_iterator<char>(in), {}};
  std::size_t at = 0;
  for (int line = 0; line < render::kDefaultCardLines && at != std::string::npos; ++line)
    at = stream.find('\n', at) + 1;
  return stream.substr(0, at);
}

struct Measure {
  double seconds = 0;
  long peak_kib = 0;
  bool ok = false;
};

// Renders the printer file in a child process; its wall time and peak resident memory.
Measure render_in_child(const std::filesystem::path& print_file, const std::filesystem::path& pdf) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    std::ifstream stream(print_file, std::ios::binary);
    try {
      render::render_cards_to_file(stream, render::RenderRequest{}, pdf);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return {};
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {took.count(), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "qs-bench-render";
  std::filesystem::create_directories(folder);
  const std::string card = one_list_card();
  Measure measures[2];
  const int counts[2] = {500, 5000};
  for (int i = 0; i < 2; ++i) {
    const auto print_file = folder / ("cards-" + std::to_string(counts[i]) + ".prn");
    {
      std::ofstream out(print_file, std::ios::binary | std::ios::trunc);
      for (int n = 0; n < counts[i]; ++n) out << card;
    }
    Measure rounds[kRounds];
    for (Measure& round : rounds) {
      round = render_in_child(print_file, folder / "cards.pdf");
      if (!round.ok) {
        std::fprintf(stderr, "rendering %d cards failed\n", counts[i]);
        return 1;
      }
    }
    std::sort(std::begin(rounds), std::end(rounds),
              [](const Measure& a, const Measure& b) { return a.seconds < b.seconds; });
    measures[i] = rounds[kRounds / 2];
    std::printf("%5d cards: %.3f s, %.3f ms per card, peak memory %.1f MiB\n", counts[i],
                measures[i].seconds, measures[i].seconds * 1000 / counts[i],
                static_cast<double>(measures[i].peak_kib) / 1024.0);
  }
  std::printf("500 cards in %.3f s: %s the %.2f s target\n", measures[0].seconds,
              measures[0].seconds <= kTargetSecondsFor500 ? "within" : "OVER",
              kTargetSecondsFor500);
  std::printf(
      "5,000 cards took %.1f times as long as 500 (10 is linear); peak memory %.2f times\n",
      measures[1].seconds / measures[0].seconds,
      static_cast<double>(measures[1].peak_kib) / static_cast<double>(measures[0].peak_kib));
  std::filesystem::remove_all(folder);
  return 0;
}
