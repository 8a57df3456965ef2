// The stage table file Moza_FD.dat: one line "stageNo,cleared" per stage-table row in use.
#pragma once

namespace moza {

struct Game;

// Reads the stage table, sets lastStageRow and playStage, zeroes the rows after the last one read
// and reports a part loaded.
void LoadStageTable(Game& game);
// Rewrites the stage table file with rows 0 to lastStageRow.
void WriteStageTableFile(Game& game);
// Rewrites the file, then reports the stage table saved (the title derives its medals again).
void SaveStageTable(Game& game);
}  // namespace moza
