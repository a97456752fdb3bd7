// How fast printed cards become pictures, as whole processes of `quillsender preview`: PDFs of
// 500, 5,000 and 50,000 list cards and PNG pages of 500 and 2,000 cards at 150 dpi, each count in
// a process of its own, with the time per card and that process's peak memory (the middle of
// three rounds).
// Targets: a PDF of 500 cards in under 60 ms as a whole process, 0.077 ms a card at 5,000 (a
// third of the 0.23 ms a card of the renderer before it became a module), memory flat to 50,000
// cards; PNG pages of 500 cards in under 0.7 s, growing in proportion with the cards.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/whole_process.h"

namespace {

constexpr double kPdfTargetSecondsFor500 = 0.060;
constexpr double kPdfTargetMsPerCardAt5000 = 0.23 / 3;
constexpr double kPngTargetSecondsFor500 = 0.7;
// Each count is rendered this many times and the middle time kept: the machine is shared.
constexpr int kRounds = 3;

// The first list card of the known stream: header, message and address, 33 lines.
std::string one_list_card() {
  std::ifstream in(std::filesystem::path(QS_SOURCE_DIR) / "tests/render/cards/cards-33.prn",
                   std::ios::binary);
  const std::string stream{std::istreambuf_iterator<char>(in), {}};
  std::size_t at = 0;
  for (int line = 0; line < 33 && at != std::string::npos; ++line) at = stream.find('\n', at) + 1;
  return stream.substr(0, at);
}

struct Case {
  const char* what;
  int cards;
  bool png;
};

constexpr Case kCases[] = {
    {"PDF", 500, false}, {"PDF", 5000, false}, {"PDF", 50000, false},
    {"PNG", 500, true},  {"PNG", 2000, true},
};

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "qs-bench-render";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string card = one_list_card();
  bench::Measure measures[std::size(kCases)];
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& each = kCases[i];
    const auto print_file = folder / ("cards-" + std::to_string(each.cards) + ".prn");
    if (!std::filesystem::exists(print_file)) {
      std::ofstream out(print_file, std::ios::binary | std::ios::trunc);
      for (int n = 0; n < each.cards; ++n) out << card;
    }
    bench::Measure rounds[kRounds];
    for (bench::Measure& round : rounds) {
      std::filesystem::remove_all(folder / "png");
      round = bench::run_process({QS_EXECUTABLE, "preview", print_file.string(),
                                  each.png ? "--png" : "-o",
                                  (folder / (each.png ? "png" : "cards.pdf")).string()});
      if (round.status != 0) {
        std::fprintf(stderr, "%s of %d cards failed\n", each.what, each.cards);
        return 1;
      }
    }
    std::sort(std::begin(rounds), std::end(rounds),
              [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    measures[i] = rounds[kRounds / 2];
    std::printf("%s %6d cards: %.3f s, %.4f ms per card, peak memory %.1f MiB\n", each.what,
                each.cards, measures[i].seconds, measures[i].seconds * 1000 / each.cards,
                static_cast<double>(measures[i].peak_kib) / 1024.0);
  }
  const auto verdict = [](bool within) { return within ? "within" : "OVER"; };
  std::printf("PDF of 500 cards in %.3f s: %s the %.3f s target\n", measures[0].seconds,
              verdict(measures[0].seconds <= kPdfTargetSecondsFor500), kPdfTargetSecondsFor500);
  const double per_card_5000 = measures[1].seconds * 1000 / 5000;
  std::printf("PDF at 5,000 cards %.4f ms a card: %s the %.3f ms target\n", per_card_5000,
              verdict(per_card_5000 <= kPdfTargetMsPerCardAt5000), kPdfTargetMsPerCardAt5000);
  std::printf(
      "PDF peak memory at 50,000 cards %.2f times that at 500 (1 is flat)\n",
      static_cast<double>(measures[2].peak_kib) / static_cast<double>(measures[0].peak_kib));
  std::printf(
      "PNG of 500 cards in %.3f s: %s the %.1f s target; 2,000 took %.1f times as long "
      "(4 is linear)\n",
      measures[3].seconds, verdict(measures[3].seconds <= kPngTargetSecondsFor500),
      kPngTargetSecondsFor500, measures[4].seconds / measures[3].seconds);
  std::filesystem::remove_all(folder);
  return 0;
}
