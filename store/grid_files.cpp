/*
 * Converts grids to and from runs of one-number-per-line records for the three grid files. Loading
 * reads record after record through one DataFileReader; saving builds the whole text first and
 * writes it with one WriteDataFile call.
 */
#include "store/grid_files.h"

#include <algorithm>

#include "game/game.h"
#include "store/data_file.h"

namespace moza {

void ReadGridRecord(DataFileReader& reader, Grid& grid) {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c <= kGridColumns; ++c)
      grid[r][c] = reader.readNumber();
  }
  // Row 20 gives only its last cell, making 20 × 33 + 1 = 661 values; the other cells of row 20
  // are left as they were.
  grid[kGridRows][kGridColumns] = reader.readNumber();
}

void WriteGridRecord(std::string& out, const Grid& grid) {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c <= kGridColumns; ++c)
      AppendNumberLine(out, grid[r][c]);
  }
  AppendNumberLine(out, grid[kGridRows][kGridColumns]);
}

void WriteGridFile(Game& game, const std::string& fileName, std::span<const Grid> grids, int n) {
  std::string out;
  // Clamped to the last grid `grids` holds: with n = 120 and 101 boards, records 0..100 are
  // written, and n = -1 writes no record.
  const int last = std::min(n, static_cast<int>(grids.size()) - 1);
  out.reserve(static_cast<std::size_t>(std::max(last + 1, 0)) * kGridRecordValues * 3);
  for (int k = 0; k <= last; ++k)
    WriteGridRecord(out, grids[static_cast<std::size_t>(k)]);
  WriteDataFile(game, fileName, out);
}

void LoadBuiltinPictures(Game& game) {
  DataFileReader reader(game, kBuiltinPicturesFile);
  for (int j = 0; j < kBuiltinStages; ++j) {
    ReadGridRecord(reader, game.model.builtinPictures[static_cast<std::size_t>(j)]);
    if (j == 20 || j == 40) ReportPartLoaded(game);
  }
  reader.finish();
}

void LoadCustomPictures(Game& game) {
  Model& m = game.model;
  if (!DataFileExists(game, kCustomPicturesFile)) {
    m.makeStage = 1;
    return;
  }
  {
    DataFileReader reader(game, kCustomPicturesFile);
    // A stage table of 101 rows names one user stage more than there are; the spare picture
    // takes it, and nothing is read beyond.
    const int last = std::min(m.lastStageRow - 50, kCustomStages);
    for (int j = 0; j <= last; ++j) {
      ReadGridRecord(reader, m.customPictures[static_cast<std::size_t>(j)]);
      if (j == 20 || j == 40) ReportPartLoaded(game);
    }
    reader.finish();
  }
  // With three user stages the row is 52, so pictures 0..2 were read and makeStage is 4; with none
  // it is 49 and makeStage is 1.
  m.makeStage = static_cast<Int16>(std::clamp(m.lastStageRow - 48, 1, kCustomStages));
}

void LoadBoards(Game& game) {
  DataFileReader reader(game, kBoardsFile);
  int j = 0;
  while (!reader.atEnd()) {
    // Board 100 is the spare and the last the array holds; a longer file is not the game's.
    if (j > kStages) reader.failAtLine(reader.linesRead() + 1);
    ReadGridRecord(reader, game.model.playerBoards[static_cast<std::size_t>(j)]);
    ++j;
    if (j == 20 || j == 40 || j == 60 || j == 80) ReportPartLoaded(game);
  }
}

void SaveBoards(Game& game) {
  const Model& m = game.model;
  int last = m.lastStageRow;
  for (int i = 0; i < kStages; ++i) {
    // Row i is stage i + 1: with rows 0 and 1 cleared and row 2 not, boards 0..2 are written; when
    // every row is cleared, lastStageRow is kept.
    if (m.stageTable[static_cast<std::size_t>(i)].cleared == 0) {
      last = i;
      break;
    }
  }
  WriteGridFile(game, kBoardsFile, m.playerBoards, last);
}

}  // namespace moza
