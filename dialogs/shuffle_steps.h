// The pieces both shuffles are made of.
#pragma once

#include "platform/random.h"
#include "store/model.h"

namespace moza {

// Draws a stage number from 2 to `highest` (at least 2): 2 + the whole part of (highest - 1) * r.
int DrawShuffleStage(RandomSequence& random, int highest);

// Exchanges the cells (rows 0..19, columns 0..31) of two pictures; the spare column and the
// spare cell stay where they are.
void ExchangePictureCells(SolutionGrid& first, SolutionGrid& second);

// Sets every cell of the board to Empty, leaving its spare column and spare cell alone.
void EmptyBoardCells(BoardGrid& board);

}  // namespace moza
