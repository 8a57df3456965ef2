// Draws picture sources side by side in one PNG, for reviewing the built-in pictures at a glance.
//
// Usage: contact_sheet [--cell PIXELS] [--across TILES] OUTPUT SOURCE...
// Each picture is drawn as line logic solves it from its clues, so what the sheet shows is what a
// player ends up with: filled cells black, blank cells white, and any cell the solver could not
// settle red. Above each tile stands its stage number, taken from the digits that start the file
// name (or its place in the list). Defaults: 4 pixels per cell, 10 tiles across.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "puzzle_checker/grid_solver.h"
#include "puzzle_checker/picture.h"

namespace {

constexpr int kGap = 12;
constexpr int kDigitScale = 2;
constexpr int kLabelHeight = 5 * kDigitScale + 4;

// Digits 0-9 as 3 x 5 dots, one string per digit, row by row.
constexpr std::array<const char*, 10> kDigits = {
    "###"
    "#.#"
    "#.#"
    "#.#"
    "###",
    ".#."
    "##."
    ".#."
    ".#."
    "###",
    "###"
    "..#"
    "###"
    "#.."
    "###",
    "###"
    "..#"
    ".##"
    "..#"
    "###",
    "#.#"
    "#.#"
    "###"
    "..#"
    "..#",
    "###"
    "#.."
    "###"
    "..#"
    "###",
    "###"
    "#.."
    "###"
    "#.#"
    "###",
    "###"
    "..#"
    ".#."
    ".#."
    ".#.",
    "###"
    "#.#"
    "###"
    "#.#"
    "###",
    "###"
    "#.#"
    "###"
    "..#"
    "###",
};

void DrawNumber(QPainter& painter, int x, int y, const std::string& digits) {
  for (char digit : digits) {
    const char* dots = kDigits[digit - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (dots[row * 3 + column] != '#') continue;
        painter.fillRect(x + column * kDigitScale, y + row * kDigitScale, kDigitScale, kDigitScale,
                         Qt::black);
      }
    }
    x += 4 * kDigitScale;
  }
}

std::string StageNumber(const std::string& path, int place) {
  const std::string stem = std::filesystem::path(path).stem().string();
  std::string digits;
  for (char c : stem) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    digits += c;
  }
  return digits.empty() ? std::to_string(place) : digits;
}

void DrawTile(QPainter& painter, int x, int y, int cell, const puzzle::SolveReport& report) {
  painter.fillRect(x - 1, y - 1, report.columns * cell + 2, report.rows * cell + 2,
                   QColor(120, 120, 120));
  for (int row = 0; row < report.rows; ++row) {
    for (int column = 0; column < report.columns; ++column) {
      QColor color = Qt::white;
      if (report.At(row, column) == puzzle::Cell::Filled) color = Qt::black;
      if (report.At(row, column) == puzzle::Cell::Unknown) color = QColor(220, 40, 40);
      painter.fillRect(x + column * cell, y + row * cell, cell, cell, color);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int cell = 4;
  int across = 10;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--cell" || arg == "--across") && i + 1 < argc) {
      const int value = std::atoi(argv[++i]);  // 0 on junk, refused below
      (arg == "--cell" ? cell : across) = value;
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() < 2 || cell < 1 || across < 1) {
    std::cerr << "usage: contact_sheet [--cell PIXELS] [--across TILES] OUTPUT SOURCE...\n";
    return 2;
  }
  const std::string output = args.front();
  const std::vector<std::string> sources(args.begin() + 1, args.end());

  const int count = static_cast<int>(sources.size());
  const int down = (count + across - 1) / across;
  const int tileWidth = puzzle::kPictureColumns * cell;
  const int tileHeight = kLabelHeight + puzzle::kPictureRows * cell;
  QImage sheet(kGap + across * (tileWidth + kGap), kGap + down * (tileHeight + kGap),
               QImage::Format_RGB32);
  sheet.fill(QColor(214, 214, 214));
  QPainter painter(&sheet);

  bool allRead = true;
  for (int i = 0; i < count; ++i) {
    puzzle::Picture picture;
    std::string error;
    if (!puzzle::ReadPictureFile(sources[i], picture, error)) {
      std::cerr << error << "\n";
      allRead = false;
      continue;
    }
    const int x = kGap + (i % across) * (tileWidth + kGap);
    const int y = kGap + (i / across) * (tileHeight + kGap);
    DrawNumber(painter, x, y, StageNumber(sources[i], i + 1));
    DrawTile(painter, x, y + kLabelHeight, cell, puzzle::CheckPicture(picture).report);
  }
  painter.end();
  if (!sheet.save(QString::fromStdString(output), "PNG")) {
    std::cerr << output << ": cannot write\n";
    return 1;
  }
  return allRead ? 0 : 1;
}
