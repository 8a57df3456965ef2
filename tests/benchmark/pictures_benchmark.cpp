// How long the puzzle checker takes over the shipped pictures: the test suite and the picture
// review run it on every one of them, so its time over all of them is the figure to watch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle_checker/grid_solver.h"
#include "puzzle_checker/picture.h"

namespace {

// The picture sources, read once before anything is timed. Empty when one does not read.
std::vector<puzzle::Picture> ReadShippedPictures() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(MOZA_PICTURES_DIR)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<puzzle::Picture> pictures;
  for (const std::filesystem::path& file : files) {
    puzzle::Picture picture;
    std::string error;
    if (!puzzle::ReadPictureFile(file.string(), picture, error)) return {};
    pictures.push_back(picture);
  }
  return pictures;
}

void CheckEveryShippedPicture(benchmark::State& state) {
  const std::vector<puzzle::Picture> pictures = ReadShippedPictures();
  if (pictures.empty()) {
    state.SkipWithError("the shipped pictures do not read");
    return;
  }
  // A picture the checker turns down may stop early, and the figure would flatter it.
  for (const puzzle::Picture& picture : pictures) {
    if (!puzzle::CheckPicture(picture).accepted) {
      state.SkipWithError("the checker turns down a shipped picture");
      return;
    }
  }
  for (auto _ : state) {
    for (const puzzle::Picture& picture : pictures) {
      puzzle::PictureCheck check = puzzle::CheckPicture(picture);
      benchmark::DoNotOptimize(check);
    }
  }
  state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK(CheckEveryShippedPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
