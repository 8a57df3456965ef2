/*
 * Converts between text lines of '#' and '.' and the Picture cell grid, and reads such text from a
 * string or a file. ReadPictureFile loads the file's bytes and hands them to ParsePictureText,
 * which checks each line's characters and length and the line count before building the picture
 * with PictureFromLines. PictureLines turns a picture back into lines. On failure `picture` is
 * left untouched and only `error` is set.
 */
#include "puzzle_checker/picture.h"

#include <fstream>
#include <sstream>

namespace puzzle {

Picture PictureFromLines(const std::vector<std::string>& lines) {
  Picture picture;
  picture.rows = static_cast<int>(lines.size());
  // Only the first line sets the column count, while cells gets every character of every line.
  picture.columns = lines.empty() ? 0 : static_cast<int>(lines.front().size());
  for (const std::string& line : lines) {
    for (char cell : line)
      picture.cells.push_back(cell == '#');
  }
  return picture;
}

std::vector<std::string> PictureLines(const Picture& picture) {
  std::vector<std::string> lines;
  for (int row = 0; row < picture.rows; ++row) {
    std::string line;
    for (int column = 0; column < picture.columns; ++column) {
      line += picture.Filled(row, column) ? '#' : '.';
    }
    lines.push_back(line);
  }
  return lines;
}

bool ParsePictureText(const std::string& text, Picture& picture, std::string& error) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const int lineNo = static_cast<int>(lines.size()) + 1;
    if (end == std::string::npos) {
      error = "line " + std::to_string(lineNo) + ": no line end";
      return false;
    }
    std::string line = text.substr(start, end - start);
    // Dropping a trailing CR lets CR LF files still give 32-character lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (static_cast<int>(line.size()) != kPictureColumns ||
        line.find_first_not_of("#.") != std::string::npos) {
      error = "line " + std::to_string(lineNo) + ": want " + std::to_string(kPictureColumns) +
              " characters of '#' and '.'";
      return false;
    }
    lines.push_back(line);
    // After the last LF, start equals the text size and the loop ends; empty text makes no lines
    // and fails the count below.
    start = end + 1;
  }
  if (static_cast<int>(lines.size()) != kPictureRows) {
    error =
        "want " + std::to_string(kPictureRows) + " lines, found " + std::to_string(lines.size());
    return false;
  }
  picture = PictureFromLines(lines);
  return true;
}

bool ReadPictureFile(const std::string& path, Picture& picture, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParsePictureText(text.str(), picture, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace puzzle
