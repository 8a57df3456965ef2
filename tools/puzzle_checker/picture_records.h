// The built-in pictures file that the game reads its puzzles from.
//
// Records follow each other with no header, one per picture. A record is, for each of the 20
// rows, the row's 32 cells (1 filled, 0 blank) and a spare value 0, then after the last row one
// more spare value 0: 20 * 33 + 1 = 661 values. Every value stands on a line of its own, in
// decimal, and every line ends in CR LF.
#pragma once

#include <string>
#include <vector>

#include "puzzle_checker/picture.h"

namespace puzzle {

constexpr int kValuesPerRecord = kPictureRows * (kPictureColumns + 1) + 1;

// The file's bytes for these pictures, in this order. Each must be kPictureColumns by
// kPictureRows.
std::string EncodePictureRecords(const std::vector<Picture>& pictures);

}  // namespace puzzle
