/*
 * Loads the stage table file into game.model.stageTable and writes it back. Loading fills rows in
 * file order, records the index of the last row read, reports progress, picks the stage to play
 * and zeroes the unused rows. Saving writes rows 0 to lastStageRow, then calls the saved report if
 * one is set.
 */
#include "store/stage_table.h"

#include <string>

#include "game/game.h"
#include "store/data_file.h"

namespace moza {

void LoadStageTable(Game& game) {
  Model& m = game.model;
  int last = -1;
  {
    DataFileReader reader(game, kStageTableFile);
    while (!reader.atEnd()) {
      // Row 100 is the last one the table holds; a longer file is not the game's.
      if (last + 1 > kStages) reader.failAtLine(last + 2);
      const auto [stageNo, cleared] = reader.readNumberPair();
      ++last;
      m.stageTable[static_cast<std::size_t>(last)].stageNo = stageNo;
      m.stageTable[static_cast<std::size_t>(last)].cleared = cleared;
    }
  }
  // An empty file leaves -1 here, so the writer then writes no line.
  m.lastStageRow = static_cast<Int16>(last);
  ReportPartLoaded(game);

  // playStage becomes the 1-based number of the first row not cleared: cleared values 1,1,0 give
  // 3, all cleared gives last + 1, and no rows leave it as it was.
  for (int i = 0; i <= last; ++i) {
    m.playStage = static_cast<Int16>(i + 1);
    if (m.stageTable[static_cast<std::size_t>(i)].cleared == 0) break;
  }
  for (int j = last + 1; j <= kStages - 1; ++j) {
    m.stageTable[static_cast<std::size_t>(j)].stageNo = 0;
    m.stageTable[static_cast<std::size_t>(j)].cleared = 0;
  }
}

void WriteStageTableFile(Game& game) {
  const Model& m = game.model;
  std::string out;
  for (int i = 0; i <= m.lastStageRow && i <= kStages; ++i) {
    const StageRow& row = m.stageTable[static_cast<std::size_t>(i)];
    AppendLine(out, std::to_string(row.stageNo) + "," + std::to_string(row.cleared));
  }
  WriteDataFile(game, kStageTableFile, out);
}

void SaveStageTable(Game& game) {
  WriteStageTableFile(game);
  if (game.storeReports.stageTableSaved) game.storeReports.stageTableSaved();
}

}  // namespace moza
