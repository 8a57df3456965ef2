#include "dialogs/shuffle_steps.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace moza {

int DrawShuffleStage(RandomSequence& random, int highest) {
  const int top = std::max(highest, 2);
  // In double precision the product is exact, so it never reaches top - 1 itself.
  const double offset = std::floor(static_cast<double>(top - 1) * random.next());
  return std::clamp(2 + static_cast<int>(offset), 2, top);
}

void ExchangePictureCells(SolutionGrid& first, SolutionGrid& second) {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      std::swap(first[r][c], second[r][c]);
  }
}

void EmptyBoardCells(BoardGrid& board) {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c)
      board[r][c] = Empty;
  }
}

}  // namespace moza
