// The three grid files: runs of grid records of 661 values, one value per line, CR LF. A record
// holds, for each row 0..19, its 32 cells and then its spare column value, and after the 20 rows
// the spare cell (20, 32).
#pragma once

#include <span>
#include <string>

#include "store/model.h"

namespace moza {

struct Game;
class DataFileReader;

constexpr int kGridRecordValues = kGridRows * (kGridColumns + 1) + 1;  // 661

// Reads the next record of the open file into `grid`; a record cut short ends the program.
void ReadGridRecord(DataFileReader& reader, Grid& grid);
// Appends one record of `grid` to `out`.
void WriteGridRecord(std::string& out, const Grid& grid);
// Rewrites `fileName` with the records of grids 0 to n (none when n is -1).
void WriteGridFile(Game& game, const std::string& fileName, std::span<const Grid> grids, int n);

void LoadBuiltinPictures(Game& game);
// Reads the user pictures of the stage table's user stages, when the file exists, and sets
// makeStage to the first user stage after the made ones.
void LoadCustomPictures(Game& game);
void LoadBoards(Game& game);
// Writes the boards of stage 1 up to and including the first uncleared stage.
void SaveBoards(Game& game);

}  // namespace moza
