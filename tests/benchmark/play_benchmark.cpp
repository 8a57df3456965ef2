// How fast the board answers: a press on a cell up to the canvas on the screen, drawing every
// clue, loading and saving 100 boards. Each figure reads best beside the plain memory copy of
// the whole canvas that runs with them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game_fixture.h"
#include "play/play_mode.h"
#include "render/clues.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "store/grid_files.h"
#include "store/stage_table.h"

namespace moza {
namespace {

void CanvasMemoryCopy(benchmark::State& state) {
  std::vector<Pixel> from(kCanvasWidth * kCanvasHeight, 0x123456);
  std::vector<Pixel> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CanvasMemoryCopy);

void MarkCellPress(benchmark::State& state) {
  GameFixture f;
  f.folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 1));
  Game& game = f.start();
  EnterPlayMode(game);
  Window& w = game.frmAction.window;
  const float x = kBoardLayout.left + 300;
  const float y = kBoardLayout.top + 200;
  for (auto _ : state) {
    f.host.press(w, kLeftButton, x, y);
    f.host.release(w, kLeftButton, x, y);
  }
}
BENCHMARK(MarkCellPress);

void DrawEveryClue(benchmark::State& state) {
  GameFixture f;
  Game& game = f.build();
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      game.model.builtinPictures[0][r][c] = (r + c) % 3 == 0;
  }
  // Without its tile sheet every copy would clip to nothing and the figure would mean nothing.
  if (game.frmOpen.pctTile.get().empty()) state.SkipWithError("the tile sheet is missing");
  for (auto _ : state)
    DrawAllClues(game, 1, "PD");
}
BENCHMARK(DrawEveryClue);

void LoadHundredBoards(benchmark::State& state) {
  GameFixture f;
  f.folder.write(kBoardsFile, UniformRecordsText(100, 2));
  Game& game = f.build();
  for (auto _ : state)
    LoadBoards(game);
}
BENCHMARK(LoadHundredBoards)->Unit(benchmark::kMillisecond);

void SaveHundredBoards(benchmark::State& state) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(100, 100));
  Game& game = f.build();
  LoadStageTable(game);
  for (auto _ : state)
    SaveBoards(game);
}
BENCHMARK(SaveHundredBoards)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moza

BENCHMARK_MAIN();
