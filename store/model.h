// The puzzle model: every array and value that the game's procedures share, for the whole run.
// Every integer is 16-bit signed; every array is one larger than its use in each dimension (the
// spare index).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace moza {

using Int16 = std::int16_t;

constexpr int kGridRows = 20;
constexpr int kGridColumns = 32;
constexpr int kBuiltinStages = 50;
constexpr int kCustomStages = 50;
constexpr int kStages = kBuiltinStages + kCustomStages;

// One grid, rows 0..20 by columns 0..32: cells (0..19, 0..31), the spare column 32 of each row
// and the spare cell (20, 32).
using Grid = std::array<std::array<Int16, kGridColumns + 1>, kGridRows + 1>;
using SolutionGrid = Grid;  // 1 filled, 0 blank
using BoardGrid = Grid;     // a CellState per cell

enum CellState : Int16 { Empty = 0, Piece = 1, Check = 2, Question = 3 };

struct StageRow {
  Int16 stageNo = 0;  // the stage's own number when it exists, 0 for a user stage not made
  Int16 cleared = 0;  // 1 when cleared
  Int16 spare = 0;
};

struct Model {
  std::array<StageRow, kStages + 1> stageTable{};                  // row i is stage i + 1
  std::array<SolutionGrid, kBuiltinStages + 1> builtinPictures{};  // stages 1..50
  std::array<SolutionGrid, kCustomStages + 1> customPictures{};    // stages 51..100
  std::array<BoardGrid, kStages + 1> playerBoards{};               // stages 1..100

  Int16 playStage = 0;     // the stage shown in play, 1..100
  Int16 stageInSet = 0;    // playStage within its picture set, 1..50
  std::string pictureSet;  // "PD" for stages 1..50, "PD2" for 51..100
  Int16 makeStage = 0;     // the user stage shown in make mode, 1..50
  Int16 lastStageRow = 0;  // the last stage-table row in use: 49 + the number of user stages
  Int16 penX = 0;          // canvas place of the last progress mark drawn
  Int16 penY = 0;
  Int16 saveRefused = 0;      // 1 when the last save of the user pictures refused
  Int16 blinkCount = 0;       // ticks of the clear animation so far
  Int16 solvedFlag = 0;       // 1 once the shown stage is solved, until the solve is recorded
  Int16 customShuffleOk = 0;  // 1 when three or more user stages existed as options opened
  std::string appPath;        // the program folder, ending in "/"
};

}  // namespace moza
