// How fast the package starts: a headless MAILER run to its first wait for a key (the script is
// empty, so the run stops there), against /bin/true, in turns, as whole processes. The median of
// the pairs' ratios must stay within 3: a session maps only what it needs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/whole_process.h"

namespace {

constexpr double kTargetRatio = 3;
constexpr int kPairs = 41;

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "qs-bench-start";
  std::filesystem::create_directories(folder / "data");
  const auto keys = folder / "empty.keys";
  std::ofstream(keys).flush();
  const std::vector<std::string> start = {
      QS_EXECUTABLE, "--drive", "C=" + (folder / "data").string(), "--keys", keys.string()};
  std::vector<double> ratios, starts, trues;
  for (int pair = 0; pair < kPairs; ++pair) {
    const auto run = bench::run_process(start);
    const auto bare = bench::run_process({"/bin/true"});
    if (run.status != 3) {
      std::fprintf(stderr, "the headless run ended with %d, not 3 (keys ran out)\n", run.status);
      return 1;
    }
    ratios.push_back(run.seconds / bare.seconds);
    starts.push_back(run.seconds);
    trues.push_back(bare.seconds);
  }
  const auto median = [](std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  const double ratio = median(ratios);
  std::printf(
      "start to the first wait %.2f ms, /bin/true %.2f ms: %.2f times, %s the %.0f times "
      "target\n",
      median(starts) * 1000, median(trues) * 1000, ratio, ratio <= kTargetRatio ? "within" : "OVER",
      kTargetRatio);
  std::filesystem::remove_all(folder);
  return 0;
}
