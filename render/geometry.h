// Every number of the game's geometry, in pixels: windows, control places, the canvas and its
// areas, the sprite sheets and where each picture lies on them.
#pragma once

namespace moza {

struct Place {
  int left;
  int top;
  int width;
  int height;
};

struct Point {
  int x;
  int y;
};

// --- cells and the board canvas --------------------------------------------------------------
constexpr int kCell = 12;  // a cell, a tile, a clue slot and a progress mark are 12 x 12
constexpr int kCanvasWidth = 576;
constexpr int kCanvasHeight = 360;
constexpr int kColumnClueSlots = 10;              // clue slots above each column: half of 20 rows
constexpr int kRowClueSlots = 16;                 // clue slots left of each row: half of 32 columns
constexpr int kGridLeft = kCell * kRowClueSlots;  // 192
constexpr int kGridTop = kCell * kColumnClueSlots;  // 120
constexpr Place kCornerArea{0, 0, kGridLeft, kGridTop};

// --- the tile sheet pctTile (120 x 84) ----------------------------------------------------------
constexpr Point kEmptyTile{0, 0};
constexpr Point kPieceTile{12, 0};
constexpr Point kClueBackTile{24, 0};
constexpr Point kProgressStarTile{36, 0};
constexpr Point kCurrentStarTile{48, 0};
constexpr Point kCustomCurrentStarTile{60, 0};
constexpr Point kCheckTile{0, 12};
constexpr Point kCheckMaskTile{12, 12};
constexpr Point kStarMaskTile{36, 12};
constexpr Point kQuestionTile{0, 24};
constexpr Point kQuestionMaskTile{12, 24};
constexpr int kNumberTilesTop = 36;  // number n at (12 * (n % 10), 36 + 12 * (n / 10))
constexpr int kNumberTilesPerRow = 10;
constexpr int kLargestNumberTile = 35;

// --- progress marks on the corner panel -----------------------------------------------------
constexpr int kPyramidRows = 7;
constexpr int kPyramidMarks = 49;
constexpr int kPyramidBottomY = 90;  // row k from the bottom stands at y 90 - 12k
constexpr int kPyramidLeftX = 18;    // and runs from x 18 + 12k to 162 - 12k
constexpr int kPyramidRightX = 162;

// --- the plate sheet pctPNo (840 x 360): 10 x 10 plates of 84 x 36 --------------------------
constexpr int kPlateWidth = 84;
constexpr int kPlateHeight = 36;
constexpr int kPlatesPerRow = 10;

// --- windows: client areas -----------------------------------------------------------------
constexpr int kTitleClientWidth = 324;
constexpr int kTitleClientHeight = 276;
constexpr int kModeClientWidth = 624;
constexpr int kModeClientHeight = 444;
constexpr int kOptionClientWidth = 200;
constexpr int kOptionClientHeight = 150;
constexpr int kHelpClientWidth = 624;
constexpr int kHelpClientHeight = 444;

// --- the title window ------------------------------------------------------------------------
constexpr Place kTitlePictureLayout{0, 0, 324, 276};
constexpr Place kStartButtonLayout{120, 120, 84, 36};
constexpr Place kOptionButtonLayout{24, 168, 84, 36};
constexpr Place kMakeButtonLayout{120, 168, 84, 36};
constexpr Place kHelpButtonLayout{216, 168, 84, 36};
constexpr Place kEndButtonLayout{120, 216, 84, 36};
constexpr Place kMedalLayouts[4] = {
    {41, 108, 50, 50}, {233, 108, 50, 50}, {41, 214, 50, 50}, {233, 214, 50, 50}};

// --- the play and make windows (one layout) ------------------------------------------------
constexpr Place kModeBackLayout{0, 0, 624, 444};
constexpr Place kSnapshotLayout{0, 0, 624, 444};
constexpr Place kBoardLayout{24, 60, kCanvasWidth, kCanvasHeight};
constexpr Place kRestartLayout{36, 12, 84, 36};
constexpr Place kBackTenLayout{138, 24, 48, 24};
constexpr Place kBackOneLayout{198, 18, 60, 30};
constexpr Place kPlateLayout{270, 12, kPlateWidth, kPlateHeight};
constexpr Place kForwardOneLayout{366, 18, 60, 30};
constexpr Place kForwardTenLayout{438, 24, 48, 24};
constexpr Place kModeEndLayout{504, 12, 84, 36};

// --- the options dialog and the help window ------------------------------------------------
constexpr Place kOptionBackLayout{0, 0, 200, 150};
constexpr Place kShuffleBuiltinLayout{12, 12, 176, 34};
constexpr Place kShuffleCustomLayout{12, 58, 176, 34};
constexpr Place kOptionOkLayout{60, 104, 80, 34};
constexpr Place kHelpPageLayout{0, 0, 624, 444};
constexpr Place kHelpOkLayout{500, 315, 80, 34};
// The note mark on the help page: a right press strictly between these corners, 90 < x < 120
// and 380 < y < 400, asks for the answer export.
constexpr Point kNoteMarkOutsideTopLeft{90, 380};
constexpr Point kNoteMarkOutsideBottomRight{120, 400};

// --- the face sheets: up faces at x 0, pressed faces at the sheet's pressed column -------------
constexpr int kFacesPressedX = 84;         // pctBot
constexpr int kDialogFacesPressedX = 176;  // pctOpBut

struct Face {
  int y;
  int width;
  int height;
};

constexpr Face kRestartFace{0, 84, 36};
constexpr Face kBackTenFace{36, 48, 24};
constexpr Face kBackOneFace{72, 60, 30};
constexpr Face kBlankPlateFace{108, 84, 36};
constexpr Face kForwardOneFace{144, 60, 30};
constexpr Face kForwardTenFace{180, 48, 24};
constexpr Face kEndFace{216, 84, 36};
constexpr Face kStartFace{252, 84, 36};
constexpr Face kOptionFace{288, 84, 36};
constexpr Face kMakeFace{324, 84, 36};
constexpr Face kHelpFace{360, 84, 36};
constexpr Face kShuffleBuiltinFace{0, 176, 34};
constexpr Face kShuffleCustomFace{34, 176, 34};
constexpr Face kOkFace{68, 80, 34};

}  // namespace moza
