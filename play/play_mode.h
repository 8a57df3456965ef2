// Play mode: entering and leaving, marking cells, the clear animation, moving between stages,
// restarting a stage and the guide lines.
#pragma once

namespace moza {

struct Game;

inline constexpr char kUseEndButtonText[] = "【 えんど 】 を クリック して終了してね！";

void EnterPlayMode(Game& game);
void LeavePlayMode(Game& game);

// A press on the board surface at (x, y) of pctAction.
void MarkCell(Game& game, int button, float x, float y);
// Sets solvedFlag to 1 when the shown board's pieces stand exactly on the picture's filled cells.
void CheckSolved(Game& game);

// One tick of the clear animation.
void BlinkClear(Game& game);

void MovePlayStage(Game& game, int delta);
void RestartStage(Game& game);

void MoveGuideLines(Game& game, float x, float y);
// A press or double click on the play window's background.
void GuideLinesPress(Game& game, int button);
void GuideLinesDoubleClick(Game& game);

// The stage number and picture set from playStage.
void SetPictureSetFromPlayStage(Game& game);

// A pixel position taken to the nearest whole number (a half to the even one).
int WholePixel(float position);

}  // namespace moza
