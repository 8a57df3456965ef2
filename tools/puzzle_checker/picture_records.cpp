/*
 * Writes each picture as a record of 0 or 1 values, one per CR LF line, in row order.
 */
#include "puzzle_checker/picture_records.h"

namespace puzzle {

namespace {

void PutValue(std::string& out, bool one) {
  out += one ? "1\r\n" : "0\r\n";
}

}  // namespace

std::string EncodePictureRecords(const std::vector<Picture>& pictures) {
  std::string out;
  for (const Picture& picture : pictures) {
    for (int row = 0; row < picture.rows; ++row) {
      for (int column = 0; column < picture.columns; ++column) {
        PutValue(out, picture.Filled(row, column));
      }
      // Spare value that ends each row.
      PutValue(out, false);
    }
    // Ends the record, so a 32 by 20 picture gives 20 * 33 + 1 = 661 values.
    PutValue(out, false);
  }
  return out;
}

}  // namespace puzzle
