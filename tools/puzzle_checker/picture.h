// A black and white picture: the answer of one puzzle.
#pragma once

#include <string>
#include <vector>

namespace puzzle {

// Every built-in picture has this size.
constexpr int kPictureColumns = 32;
constexpr int kPictureRows = 20;

struct Picture {
  int columns = 0;
  int rows = 0;
  std::vector<bool> cells;  // row by row, true for a filled cell

  bool Filled(int row, int column) const { return cells[row * columns + column]; }
  bool operator==(const Picture&) const = default;
};

// Makes a picture from lines of '#' (filled) and '.' (blank), all of one length.
Picture PictureFromLines(const std::vector<std::string>& lines);

// The picture as lines of '#' and '.'.
std::vector<std::string> PictureLines(const Picture& picture);

// Reads a picture source: exactly kPictureRows lines of kPictureColumns characters, '#' or '.',
// each line ending in LF (a CR before it is tolerated). On failure returns false and says why in
// `error`, with the line number where there is one.
bool ParsePictureText(const std::string& text, Picture& picture, std::string& error);

// Reads the picture source at `path`; `error` starts with the path on failure.
bool ReadPictureFile(const std::string& path, Picture& picture, std::string& error);

}  // namespace puzzle
