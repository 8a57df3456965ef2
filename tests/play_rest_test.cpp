// Play mode: the clear animation, moving between stages, restarting a stage and the guide lines.
//
// The tests put sheets of their own on the title window (tiles, plates, corner panel, button
// faces) so that every picture comparison tells one drawing from another whatever art the game
// ships with. The masked pictures of that tile sheet keep the game's mask rule (white around the
// shape, the mask black exactly on it), so a masked drawing can be predicted by stamping the
// shape's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "pattern_sheets.h"
#include "play/play_mode.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "surface_compare.h"

namespace moza {
namespace {

// --- sheets ------------------------------------------------------------------------------------

using Shape = bool (*)(int x, int y);
bool StarShape(int x, int y) {
  return std::abs(x - 6) + std::abs(y - 6) <= 5;
}
bool CheckShape(int x, int y) {
  return y >= 4 && y <= 9 && (x == y - 2 || x == 14 - y);
}
bool QuestionShape(int x, int y) {
  return (y <= 6 && x >= 3 && x <= 8) || (x == 5 && y >= 9);
}

constexpr Point kStarPictures[] = {{36, 0}, {48, 0}, {60, 0}};

Surface TileSheet() {
  Surface s = PatternSheet(120, 84, 1);
  auto masked = [&s](Point picture, Point mask, Shape shape) {
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const bool in = shape(x, y);
        s.setPixel(picture.x + x, picture.y + y, in ? Colour(picture.x + x, y, 9) : kWhite);
        s.setPixel(mask.x + x, mask.y + y, in ? kBlack : kWhite);
      }
    }
  };
  for (Point star : kStarPictures)
    masked(star, {36, 12}, StarShape);
  masked({0, 12}, {12, 12}, CheckShape);
  masked({0, 24}, {12, 24}, QuestionShape);
  return s;
}

void InstallSheets(Game& g) {
  g.frmOpen.pctTile.get() = TileSheet();
  g.frmOpen.pctPNo.get() = PatternSheet(840, 360, 2);
  g.frmOpen.pctPp.get() = PatternSheet(192, 120, 3);
  g.frmOpen.pctBot.get() = PatternSheet(168, 396, 4);
}

// --- expected pictures -------------------------------------------------------------------------

constexpr Point kEmpty{0, 0};
constexpr Point kPiece{12, 0};
constexpr Point kProgressStar{36, 0};
constexpr Point kCurrentStar{48, 0};
constexpr Point kCustomCurrentStar{60, 0};

void Paste(const Game& g, Surface& s, Point tile, int x, int y) {
  BitBlt(s, x, y, kCell, kCell, g.frmOpen.pctTile.get(), tile.x, tile.y, RasterOp::kCopy);
}

// The picture's shape drawn over what `s` shows, as a masked drawing puts it there.
void Stamp(const Game& g, Surface& s, Point picture, Shape shape, int x, int y) {
  for (int v = 0; v < kCell; ++v) {
    for (int u = 0; u < kCell; ++u) {
      if (shape(u, v))
        s.setPixel(x + u, y + v, g.frmOpen.pctTile.get().pixel(picture.x + u, picture.y + v));
    }
  }
}

Point CellAt(int r, int c) {
  return Point{192 + 12 * c, 120 + 12 * r};
}

// `frame` with every grid cell empty.
Surface WithEmptyGrid(const Game& g, Surface frame) {
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 32; ++c)
      Paste(g, frame, kEmpty, CellAt(r, c).x, CellAt(r, c).y);
  }
  return frame;
}

// `frame` with the grid showing `board`.
Surface WithBoard(const Game& g, Surface frame, const BoardGrid& board) {
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 32; ++c) {
      const Point at = CellAt(r, c);
      const Int16 v = board[r][c];
      Paste(g, frame, v == Piece ? kPiece : kEmpty, at.x, at.y);
      if (v == Check) Stamp(g, frame, {0, 12}, CheckShape, at.x, at.y);
      if (v == Question) Stamp(g, frame, {0, 24}, QuestionShape, at.x, at.y);
    }
  }
  return frame;
}

// Progress mark i (1..49): seven rows from the bottom, 13, 11, ..., 1 marks, left to right.
Point MarkAt(int i) {
  constexpr int kRowFirst[] = {1, 14, 25, 34, 41, 46, 49, 50};
  int k = 0;
  while (i >= kRowFirst[k + 1])
    ++k;
  return Point{18 + 12 * k + 12 * (i - kRowFirst[k]), 90 - 12 * k};
}

// The corner panel with progress marks 1..n.
Surface PanelWithMarks(const Game& g, int n) {
  Surface corner = Crop(g.frmOpen.pctPp.get(), 0, 0, 192, 120);
  for (int i = 1; i <= n && i <= 49; ++i) {
    Stamp(g, corner, kProgressStar, StarShape, MarkAt(i).x, MarkAt(i).y);
  }
  return corner;
}

Surface Corner(const Surface& s) {
  return Crop(s, 0, 0, 192, 120);
}
Surface Screen(const Game& g) {
  return g.frmAction.pctAction.image;
}
Surface Canvas(const Game& g) {
  return g.frmOpen.pctJob.get();
}
Surface Plate(const Game& g, int stage) {
  return Crop(g.frmOpen.pctPNo.get(), 84 * ((stage - 1) % 10), 36 * ((stage - 1) / 10), 84, 36);
}

// --- data files and input ----------------------------------------------------------------------

using Cells = std::vector<std::pair<int, int>>;

std::string RecordOf(const std::vector<std::tuple<int, int, int>>& cells) {
  int grid[20][32] = {};
  for (const auto& [r, c, v] : cells)
    grid[r][c] = v;
  return GridRecordText(grid);
}

// 50 built-in pictures, stage k with the filled cells given for it and blank otherwise.
std::string PicturesText(const std::map<int, Cells>& filled) {
  std::string out;
  for (int stage = 1; stage <= 50; ++stage) {
    std::vector<std::tuple<int, int, int>> cells;
    if (auto it = filled.find(stage); it != filled.end()) {
      for (const auto& [r, c] : it->second)
        cells.emplace_back(r, c, 1);
    }
    out += RecordOf(cells);
  }
  return out;
}

std::vector<Control*> SixButtons(Game& g) {
  FrmAction& w = g.frmAction;
  return {&w.pctRef, &w.pct00, &w.pct0, &w.pct1, &w.pct11, &w.pctEnd};
}

void PressCell(GameFixture& f, std::int16_t button, int r, int c) {
  Window& w = f.game->frmAction.window;
  const float x = static_cast<float>(24 + CellAt(r, c).x + 6);
  const float y = static_cast<float>(60 + CellAt(r, c).y + 6);
  f.host.press(w, button, x, y);
  f.host.release(w, button, x, y);
}

// A press on the play window's background, in the margin below the board.
void PressBack(GameFixture& f, std::int16_t button) {
  Window& w = f.game->frmAction.window;
  f.host.press(w, button, 300, 432);
  f.host.release(w, button, 300, 432);
}

void DoubleClickBack(GameFixture& f, std::int16_t button) {
  Window& w = f.game->frmAction.window;
  PressBack(f, button);
  f.host.doubleClick(w, button, 300, 432);
  f.host.release(w, button, 300, 432);
}

Game& StartWithSheets(GameFixture& f) {
  Game& g = f.start();
  InstallSheets(g);
  return g;
}

Game& EnterPlay(GameFixture& f) {
  Game& g = StartWithSheets(f);
  f.host.clickControl(g.frmOpen.pctCStart);
  EXPECT_TRUE(g.frmAction.window.visible());
  return g;
}

constexpr char kStage50Title[] = "モザリム - れっつ ・ とらい！";
constexpr char kStage50Text[] =
    "★☆★ ＼( ^o^ )／全面クリアおめでとう！＼( ^_^ )／ ★☆★\r\r"
    "さあ、こんどは自分で面を作っちゃおう！ 【 めいく 】 モード解禁！！";
constexpr char kStage100Title[] = "モザリム - すぺしゃる ・ さんくす！";
constexpr char kStage100Text[] =
    "★☆★ ここまで遊んでくれるなんて…！ ( T-T ) ほんとうにありがとう ( ^o^ )／ ★☆★\r\r"
    "ここまで来てくれたあなたへ、【 へるぷ 】 のひみつを教えちゃう！\r"
    "【 へるぷ 】 の中にある ‘ 注） ’ を右クリックしてみよう。";

// Data files compared without printing them whole: their length and the first line that differs.
void ExpectSameFile(const std::string& actual, const std::string& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
    ++at;
  const auto line = std::count(actual.begin(), actual.begin() + static_cast<long>(at), '\n') + 1;
  EXPECT_TRUE(actual == expected) << "first difference on line " << line;
}

// --- clear animation ---------------------------------------------------------------------------

TEST(ClearAnimationTest, TwentyTwoTicksBlinkTheBoardThenMoveOn) {
  GameFixture f;
  f.folder.write(kBuiltinPicturesFile, PicturesText({{1, {{0, 0}, {4, 7}}}, {2, {{19, 31}}}}));
  Game& g = EnterPlay(f);
  FrmAction& w = g.frmAction;
  Model& m = g.model;
  ASSERT_EQ(m.playStage, 1);

  PressCell(f, kLeftButton, 0, 0);
  EXPECT_EQ(w.tmrOk.interval(), 0) << "not solved yet";
  PressCell(f, kLeftButton, 4, 7);
  ASSERT_EQ(m.solvedFlag, 1);
  EXPECT_EQ(w.tmrOk.interval(), 150);
  EXPECT_EQ(w.window.caption(), "モザリム - ★☆★ 合格！ ★☆★");
  const Surface solved = Screen(g);
  EXPECT_TRUE(Crop(w.pctJB.image, 0, 0, 576, 360) == solved);
  const Surface emptyFrame = WithEmptyGrid(g, solved);
  ASSERT_FALSE(emptyFrame == solved);

  for (int tick = 1; tick <= 21; ++tick) {
    f.host.tick(w.tmrOk);
    EXPECT_EQ(m.blinkCount, tick);
    EXPECT_EQ(w.tmrOk.interval(), 150) << "tick " << tick;
    EXPECT_TRUE(Screen(g) == (tick % 2 == 1 ? emptyFrame : solved)) << "tick " << tick;
    EXPECT_TRUE(WithEmptyGrid(g, Canvas(g)) == Canvas(g)) << "the canvas keeps the empty grid";
    EXPECT_EQ(m.playStage, 1);
    EXPECT_EQ(m.stageTable[0].cleared, 0);
    if (tick == 7) {
      // The six buttons are frozen: no face, no restart question, no move, no leaving play.
      for (Control* b : SixButtons(g)) {
        EXPECT_FALSE(b->enabled()) << b->name();
        const Surface face = b->image;
        f.host.clickControl(*b);
        EXPECT_TRUE(b->image == face) << b->name();
      }
      EXPECT_TRUE(f.host.messages.empty());
      EXPECT_TRUE(w.window.visible());
      EXPECT_EQ(m.playStage, 1);
      EXPECT_EQ(m.blinkCount, 7);
    }
  }

  f.host.tick(w.tmrOk);  // the 22nd
  EXPECT_EQ(m.blinkCount, 0);
  EXPECT_EQ(w.tmrOk.interval(), 0);
  for (Control* b : SixButtons(g))
    EXPECT_TRUE(b->enabled()) << b->name();
  EXPECT_EQ(w.window.caption(), "モザリム - あくしょん");
  EXPECT_EQ(m.stageTable[0].cleared, 1);
  EXPECT_EQ(m.solvedFlag, 0);
  EXPECT_EQ(m.playStage, 2);
  EXPECT_TRUE(w.window.visible());
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_TRUE(w.pctPage.image == Plate(g, 2));
  // The last copy brings the new stage's progress mark and covers the current-stage mark.
  EXPECT_TRUE(Screen(g) == Canvas(g));
  EXPECT_TRUE(Corner(Screen(g)) == PanelWithMarks(g, 2));

  // The next animation counts from 0 again.
  PressCell(f, kLeftButton, 19, 31);
  ASSERT_EQ(m.solvedFlag, 1);
  for (int tick = 1; tick <= 21; ++tick)
    f.host.tick(w.tmrOk);
  EXPECT_EQ(m.playStage, 2);
  EXPECT_EQ(m.blinkCount, 21);
  f.host.tick(w.tmrOk);
  EXPECT_EQ(m.playStage, 3);
  EXPECT_EQ(m.stageTable[1].cleared, 1);
  EXPECT_EQ(m.blinkCount, 0);
}

TEST(ClearAnimationTest, PressesDuringTheAnimationDecideWhetherTheStageIsRecorded) {
  struct Press {
    std::int16_t button;
    int r;
    int c;
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;  // after the 10th tick
    bool recorded;
  };
  const Case cases[] = {
      {"a piece removed", {{kLeftButton, 0, 1}}, false},
      {"a check mark on a blank cell", {{kRightButton, 5, 5}}, true},
      {"a middle press", {{kMiddleButton, 8, 8}}, true},
      {"a piece removed and put back", {{kLeftButton, 0, 1}, {kLeftButton, 0, 1}}, true},
      {"a piece on a blank cell", {{kLeftButton, 6, 6}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.folder.write(kBuiltinPicturesFile, PicturesText({{1, {{0, 0}, {0, 1}}}}));
    Game& g = EnterPlay(f);
    FrmAction& w = g.frmAction;
    Model& m = g.model;
    PressCell(f, kLeftButton, 0, 0);
    PressCell(f, kLeftButton, 0, 1);
    ASSERT_EQ(m.solvedFlag, 1);
    const Surface solved = Screen(g);
    for (int tick = 1; tick <= 10; ++tick)
      f.host.tick(w.tmrOk);
    for (const Press& p : c.presses)
      PressCell(f, p.button, p.r, p.c);
    EXPECT_EQ(m.solvedFlag, c.recorded ? 1 : 0);
    if (c.recorded) {
      // The snapshot is taken anew from the screen; the even ticks show it from now on.
      EXPECT_TRUE(Crop(w.pctJB.image, 0, 0, 576, 360) == Screen(g));
      EXPECT_FALSE(Screen(g) == solved);
    }
    const Surface snapshot = Crop(w.pctJB.image, 0, 0, 576, 360);
    for (int tick = 11; tick <= 21; ++tick) {
      f.host.tick(w.tmrOk);
      EXPECT_EQ(m.blinkCount, tick);
      if (tick % 2 == 0) {
        EXPECT_TRUE(Screen(g) == snapshot) << "tick " << tick;
      }
    }
    EXPECT_EQ(w.tmrOk.interval(), 150);
    EXPECT_EQ(m.playStage, 1);
    f.host.tick(w.tmrOk);
    EXPECT_EQ(w.tmrOk.interval(), 0);
    EXPECT_EQ(m.blinkCount, 0);
    EXPECT_EQ(w.window.caption(), "モザリム - あくしょん");
    EXPECT_EQ(m.stageTable[0].cleared, c.recorded ? 1 : 0);
    EXPECT_EQ(m.playStage, c.recorded ? 2 : 1);
    EXPECT_EQ(m.solvedFlag, 0);
    for (Control* b : SixButtons(g))
      EXPECT_TRUE(b->enabled()) << b->name();
    // The stage shown is drawn from its board as it now is.
    const BoardGrid& board = m.playerBoards[static_cast<std::size_t>(m.playStage - 1)];
    EXPECT_TRUE(Screen(g) == WithBoard(g, Screen(g), board));
    EXPECT_TRUE(Screen(g) == Canvas(g));
    if (!c.recorded) {
      // Still playable: the stage takes marks as before.
      PressCell(f, kLeftButton, 10, 10);
      EXPECT_EQ(m.playerBoards[0][10][10], Piece);
    }
  }
}

TEST(ClearAnimationTest, SolvingStage50EndsPlayWithItsMessageOverTheLastFrame) {
  for (int userStages : {0, 2}) {
    SCOPED_TRACE(userStages);
    GameFixture f;
    const int rows = 50 + userStages;
    f.folder.write(kStageTableFile, StageTableText(rows, 49));
    f.folder.write(kBuiltinPicturesFile, PicturesText({{50, {{3, 3}}}}));
    if (userStages > 0) f.folder.write(kCustomPicturesFile, UniformRecordsText(userStages, 0));
    Game& g = EnterPlay(f);
    FrmAction& w = g.frmAction;
    ASSERT_EQ(g.model.playStage, 50);
    const std::string boardsBefore = f.folder.read(kBoardsFile);
    PressCell(f, kLeftButton, 3, 3);
    ASSERT_EQ(g.model.solvedFlag, 1);
    const Surface emptyFrame = WithEmptyGrid(g, Screen(g));

    int shown = 0;
    f.host.whileMessageShown = [&](const ShownMessage&) {
      ++shown;
      EXPECT_TRUE(w.window.visible());
      EXPECT_FALSE(g.frmOpen.window.visible());
      EXPECT_EQ(w.window.caption(), "モザリム - あくしょん");
      EXPECT_EQ(w.tmrOk.interval(), 0);
      for (Control* b : SixButtons(g))
        EXPECT_TRUE(b->enabled()) << b->name();
      EXPECT_TRUE(Screen(g) == emptyFrame) << "the last frame, an empty grid";
      EXPECT_EQ(f.folder.read(kBoardsFile), boardsBefore) << "nothing written yet";
    };
    for (int tick = 1; tick <= 21; ++tick)
      f.host.tick(w.tmrOk);
    EXPECT_TRUE(f.host.messages.empty());
    f.host.tick(w.tmrOk);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].style, MessageStyle::kPlain);
    EXPECT_EQ(f.host.messages[0].title, kStage50Title);
    EXPECT_EQ(f.host.messages[0].text, kStage50Text);
    EXPECT_TRUE(g.frmOpen.window.visible());
    EXPECT_FALSE(w.window.visible());
    EXPECT_EQ(g.model.blinkCount, 0);
    EXPECT_EQ(f.folder.read(kStageTableFile), StageTableText(rows, 50));
    // Boards up to the first uncleared row, which is row 50 (stage 51) also when no user stage
    // is made, since the rows after the last one read are uncleared.
    const std::string boards =
        UniformRecordsText(49, 0) + RecordOf({{3, 3, 1}}) + UniformRecordsText(1, 0);
    ExpectSameFile(f.folder.read(kBoardsFile), boards);
    EXPECT_TRUE(g.frmOpen.pctBigS(1).visible());
    EXPECT_FALSE(g.frmOpen.pctBigS(2).visible());

    // The next visit starts at the first uncleared stage.
    f.host.whileMessageShown = nullptr;
    f.host.clickControl(g.frmOpen.pctCStart);
    EXPECT_EQ(g.model.playStage, userStages > 0 ? 51 : 50);
  }
}

// --- moving between stages ---------------------------------------------------------------------

TEST(MovePlayStageTest, ProgressRules) {
  struct Case {
    const char* name;
    int rows;     // stage-table rows: the 50 built-in stages and the user stages made
    int cleared;  // stages 1..cleared are cleared
    int from;
    int solved;  // solvedFlag before the move
    int delta;
    int next;           // the stage shown next; 0 when play ends
    int recorded;       // the stage recorded as cleared by the move, 0 for none
    const char* title;  // the congratulation shown, nullptr for none
  };
  const Case cases[] = {
      // t <= 1
      {"-10 on stage 7", 50, 10, 7, 0, -10, 1, 0, nullptr},
      {"-1 on stage 1", 50, 0, 1, 0, -1, 1, 0, nullptr},
      {"-10 on stage 1", 50, 0, 1, 0, -10, 1, 0, nullptr},
      // stage 100 solved
      {"stage 100 solved", 100, 99, 100, 1, +1, 0, 100, kStage100Title},
      // t above 100
      {"+10 on 95, all cleared", 100, 100, 95, 0, +10, 100, 0, nullptr},
      {"+1 on 100, all cleared", 100, 100, 100, 0, +1, 100, 0, nullptr},
      {"+10 on 100, all cleared", 100, 100, 100, 0, +10, 100, 0, nullptr},
      {"+1 on 100, not yet cleared", 100, 99, 100, 0, +1, 100, 0, nullptr},
      {"+10 on 95, stages to 60 cleared", 100, 60, 95, 0, +10, 61, 0, nullptr},
      // t cleared
      {"+10 onto a cleared stage", 50, 20, 5, 0, +10, 15, 0, nullptr},
      {"+1 three before the first uncleared", 50, 10, 8, 0, +1, 9, 0, nullptr},
      {"-1 onto a cleared user stage", 55, 53, 53, 0, -1, 52, 0, nullptr},
      // stage 50 solved
      {"stage 50 solved", 50, 49, 50, 1, +1, 0, 50, kStage50Title},
      {"stage 50 solved with user stages", 53, 49, 50, 1, +1, 0, 50, kStage50Title},
      // the last made user stage solved
      {"stage 53 solved, 54 not made", 53, 52, 53, 1, +1, 53, 53, nullptr},
      // solved, the next stage shown
      {"stage 4 solved", 50, 3, 4, 1, +1, 5, 4, nullptr},
      {"stage 53 solved, 54 made", 55, 52, 53, 1, +1, 54, 53, nullptr},
      {"stage 99 solved", 100, 98, 99, 1, +1, 100, 99, nullptr},
      // an uncleared target: the first uncleared stage
      {"+1 on the first uncleared", 50, 10, 11, 0, +1, 11, 0, nullptr},
      {"+10 on the first uncleared", 50, 10, 11, 0, +10, 11, 0, nullptr},
      {"+10 three before the first uncleared", 50, 10, 8, 0, +10, 11, 0, nullptr},
      {"+10 on 50, user 51..53 cleared", 55, 53, 50, 0, +10, 54, 0, nullptr},
      {"+10 on 45, built-in cleared, 51 made", 51, 50, 45, 0, +10, 51, 0, nullptr},
      // an uncleared target, the stage after the last cleared one not made
      {"+1 on 50, all built-in cleared", 50, 50, 50, 0, +1, 50, 0, nullptr},
      {"+10 on 50, all built-in cleared", 50, 50, 50, 0, +10, 50, 0, nullptr},
      {"+10 on 50, all user stages cleared", 55, 55, 50, 0, +10, 55, 0, nullptr},
      {"+1 on 55, all user stages cleared", 55, 55, 55, 0, +1, 55, 0, nullptr},
      {"+10 on 48, all built-in cleared", 50, 50, 48, 0, +10, 50, 0, nullptr},
      // nothing cleared below the target
      {"+1 with nothing cleared", 50, 0, 1, 0, +1, 1, 0, nullptr},
      {"+10 with nothing cleared", 50, 0, 1, 0, +10, 1, 0, nullptr},
  };
  constexpr int kMedalStages[4] = {24, 50, 74, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.folder.write(kStageTableFile, StageTableText(c.rows, c.cleared));
    if (c.rows > 50) f.folder.write(kCustomPicturesFile, UniformRecordsText(c.rows - 50, 0));
    Game& g = EnterPlay(f);
    Model& m = g.model;
    // Every board carries a piece of its own, so the board drawn tells its stage.
    for (int k = 0; k < 100; ++k)
      m.playerBoards[static_cast<std::size_t>(k)][k % 20][k % 32] = 1;
    m.playStage = static_cast<Int16>(c.from);
    m.solvedFlag = static_cast<Int16>(c.solved);
    const auto tableBefore = m.stageTable;
    const std::string fileBefore = f.folder.read(kStageTableFile);

    MovePlayStage(g, c.delta);

    EXPECT_EQ(m.solvedFlag, 0);
    auto expectedTable = tableBefore;
    if (c.recorded > 0) expectedTable[static_cast<std::size_t>(c.recorded - 1)].cleared = 1;
    for (int i = 0; i < 101; ++i) {
      EXPECT_EQ(m.stageTable[static_cast<std::size_t>(i)].cleared,
                expectedTable[static_cast<std::size_t>(i)].cleared)
          << "row " << i;
    }
    if (c.title == nullptr) {
      EXPECT_TRUE(f.host.messages.empty());
    } else {
      ASSERT_EQ(f.host.messages.size(), 1u);
      EXPECT_EQ(f.host.messages[0].style, MessageStyle::kPlain);
      EXPECT_EQ(f.host.messages[0].title, c.title);
      EXPECT_EQ(f.host.messages[0].text,
                std::string(c.title) == kStage50Title ? kStage50Text : kStage100Text);
    }
    if (c.next == 0) {
      EXPECT_FALSE(g.frmAction.window.visible());
      EXPECT_TRUE(g.frmOpen.window.visible());
      const int clearedNow = c.cleared + 1;
      EXPECT_EQ(f.folder.read(kStageTableFile), StageTableText(c.rows, clearedNow));
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.frmOpen.pctBigS(i).visible(), clearedNow >= kMedalStages[i]) << "medal " << i;
      }
      continue;
    }
    EXPECT_TRUE(g.frmAction.window.visible());
    EXPECT_EQ(m.playStage, c.next);
    EXPECT_EQ(m.stageInSet, c.next > 50 ? c.next - 50 : c.next);
    EXPECT_EQ(m.pictureSet, c.next > 50 ? "PD2" : "PD");
    EXPECT_EQ(f.folder.read(kStageTableFile), fileBefore) << "written only when play is left";
    EXPECT_TRUE(g.frmAction.pctPage.image == Plate(g, c.next));
    const BoardGrid& board = m.playerBoards[static_cast<std::size_t>(c.next - 1)];
    EXPECT_TRUE(Canvas(g) == WithBoard(g, Canvas(g), board));
    EXPECT_TRUE(Crop(Screen(g), 192, 0, 384, 360) == Crop(Canvas(g), 192, 0, 384, 360));
  }
}

TEST(MovePlayStageTest, ProgressMarksReachTheScreenOnlyWithTheNextCopy) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(55, 54));
  f.folder.write(kCustomPicturesFile, UniformRecordsText(5, 0));
  Game& g = EnterPlay(f);
  ASSERT_EQ(g.model.playStage, 55);
  Surface entered = PanelWithMarks(g, 5);
  Stamp(g, entered, kCustomCurrentStar, StarShape, MarkAt(5).x, MarkAt(5).y);
  EXPECT_TRUE(Corner(Screen(g)) == entered);

  f.host.clickControl(g.frmAction.pct00);
  EXPECT_EQ(g.model.playStage, 45);
  EXPECT_TRUE(g.frmAction.pctPage.image == Plate(g, 45));
  EXPECT_TRUE(Corner(Canvas(g)) == PanelWithMarks(g, 45));
  // On the screen: the marks of the copy (1..5) and the new current-stage mark, without eyes.
  Surface shown = PanelWithMarks(g, 5);
  Stamp(g, shown, kCurrentStar, StarShape, MarkAt(45).x, MarkAt(45).y);
  EXPECT_TRUE(Corner(Screen(g)) == shown);
  EXPECT_TRUE(Crop(Screen(g), 192, 0, 384, 360) == Crop(Canvas(g), 192, 0, 384, 360));

  // The next copy of the canvas, here that of the next move, brings marks 6..45 to the screen.
  // (A press on the board would not: stage 45 is cleared and takes no presses.)
  PressCell(f, kMiddleButton, 0, 0);
  EXPECT_TRUE(Corner(Screen(g)) == shown);
  f.host.clickControl(g.frmAction.pct0);
  ASSERT_EQ(g.model.playStage, 44);
  Surface next = PanelWithMarks(g, 45);
  Stamp(g, next, kCurrentStar, StarShape, MarkAt(44).x, MarkAt(44).y);
  EXPECT_TRUE(Corner(Screen(g)) == next);
  EXPECT_TRUE(Corner(Canvas(g)) == PanelWithMarks(g, 45));
}

TEST(MovePlayStageTest, MarksOfBothSetsStayUntilPlayIsEnteredAgain) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(51, 50));
  f.folder.write(kCustomPicturesFile, UniformRecordsText(1, 0));
  Game& g = EnterPlay(f);
  ASSERT_EQ(g.model.playStage, 51);

  f.host.clickControl(g.frmAction.pct0);
  ASSERT_EQ(g.model.playStage, 50);
  EXPECT_TRUE(Corner(Canvas(g)) == PanelWithMarks(g, 49));
  Surface pyramid = PanelWithMarks(g, 1);
  for (int i = 1; i <= 49; ++i)
    Stamp(g, pyramid, kCurrentStar, StarShape, MarkAt(i).x, MarkAt(i).y);
  EXPECT_TRUE(Corner(Screen(g)) == pyramid) << "stage 50: current-stage stars over the pyramid";

  f.host.clickControl(g.frmAction.pct1);
  ASSERT_EQ(g.model.playStage, 51);
  EXPECT_EQ(g.model.stageInSet, 1);
  EXPECT_TRUE(Corner(Canvas(g)) == PanelWithMarks(g, 49));
  Surface back = PanelWithMarks(g, 49);
  Stamp(g, back, kCustomCurrentStar, StarShape, MarkAt(1).x, MarkAt(1).y);
  EXPECT_TRUE(Corner(Screen(g)) == back);
}

// --- restarting a stage ------------------------------------------------------------------------

TEST(RestartStageTest, ClearedStageOrNoChangesNothing) {
  struct Case {
    const char* name;
    bool onClearedStage;
    MessageStyle style;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"cleared stage", true, MessageStyle::kExclamation, "モザリム - ちゅうい",
       "クリアした面は 【 りすたーと 】 できないよ。"},
      {"answer No", false, MessageStyle::kQuestion, "モザリム - くりあ", "本当にいいの？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.folder.write(kStageTableFile, StageTableText(50, 3));
    const std::string marked = RecordOf({{0, 0, 1}, {1, 1, 2}, {2, 2, 3}});
    f.folder.write(kBoardsFile, UniformRecordsText(2, 0) + marked + marked);
    Game& g = EnterPlay(f);
    ASSERT_EQ(g.model.playStage, 4);
    if (c.onClearedStage) f.host.clickControl(g.frmAction.pct0);
    ASSERT_EQ(g.model.playStage, c.onClearedStage ? 3 : 4);
    if (!c.onClearedStage) f.host.answers.push_back(MessageAnswer::kNo);
    const BoardGrid board = g.model.playerBoards[static_cast<std::size_t>(g.model.playStage - 1)];
    const Surface screen = Screen(g);
    const Surface canvas = Canvas(g);
    const std::string caption = g.frmAction.window.caption();
    f.host.refreshed.clear();

    f.host.clickControl(g.frmAction.pctRef);

    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].style, c.style);
    EXPECT_EQ(f.host.messages[0].title, c.title);
    EXPECT_EQ(f.host.messages[0].text, c.text);
    EXPECT_TRUE(f.host.answers.empty());
    EXPECT_EQ(g.model.playerBoards[static_cast<std::size_t>(g.model.playStage - 1)], board);
    EXPECT_TRUE(Screen(g) == screen);
    EXPECT_TRUE(Canvas(g) == canvas);
    EXPECT_EQ(g.frmAction.window.caption(), caption);
    for (const std::string& r : f.host.refreshed) {
      EXPECT_NE(r, "frmAction/pctAction") << "nothing redrawn";
    }
  }
}

TEST(RestartStageTest, YesEmptiesTheGridKeepsTheSpareValuesAndLeavingWritesIt) {
  GameFixture f;
  f.folder.write(kBuiltinPicturesFile, PicturesText({{1, {{0, 0}, {0, 1}, {5, 9}}}}));
  Game& g = EnterPlay(f);
  Model& m = g.model;
  ASSERT_EQ(m.playStage, 1);
  PressCell(f, kLeftButton, 0, 0);
  PressCell(f, kRightButton, 1, 1);
  PressCell(f, kRightButton, 2, 2);
  PressCell(f, kRightButton, 2, 2);
  PressCell(f, kLeftButton, 19, 31);
  BoardGrid& board = m.playerBoards[0];
  ASSERT_EQ(board[2][2], Question);
  board[3][32] = 5;  // the spare column and the spare cell are not the grid's
  board[20][32] = 7;
  // The stage's current-stage mark, as a move draws it, which the restart's copy removes.
  f.host.clickControl(g.frmAction.pct0);
  ASSERT_EQ(m.playStage, 1);
  ASSERT_FALSE(Corner(Screen(g)) == Corner(Canvas(g)));
  const Surface before = Canvas(g);
  m.stageInSet = 9;  // the restart sets the picture set afresh from the stage
  m.pictureSet = "PD2";

  f.host.answers.push_back(MessageAnswer::kYes);
  f.host.clickControl(g.frmAction.pctRef);

  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].style, MessageStyle::kQuestion);
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 32; ++c)
      ASSERT_EQ(board[r][c], Empty) << r << "," << c;
  }
  EXPECT_EQ(board[3][32], 5);
  EXPECT_EQ(board[20][32], 7);
  EXPECT_EQ(m.stageInSet, 1);
  EXPECT_EQ(m.pictureSet, "PD");
  EXPECT_TRUE(Canvas(g) == WithEmptyGrid(g, before)) << "only the cells change";
  EXPECT_TRUE(Screen(g) == Canvas(g)) << "presented, the current-stage mark gone";
  EXPECT_EQ(g.frmAction.window.caption(), "モザリム - あくしょん - ★☆");
  EXPECT_EQ(m.solvedFlag, 0);

  // Asked again even on an empty board.
  f.host.answers.push_back(MessageAnswer::kYes);
  f.host.clickControl(g.frmAction.pctRef);
  EXPECT_EQ(f.host.messages.size(), 2u);
  EXPECT_TRUE(Screen(g) == WithEmptyGrid(g, before));

  f.host.clickControl(g.frmAction.pctEnd);
  std::string expected = RecordOf({});
  // Row 3's spare value follows its 32 cells; the spare cell ends the record.
  const std::size_t spareAt = (3 * 33 + 32) * 3;
  expected.replace(spareAt, 1, "5");
  expected.replace(expected.size() - 3, 1, "7");
  ExpectSameFile(f.folder.read(kBoardsFile), expected);
}

// --- guide lines -------------------------------------------------------------------------------

struct LinesAt {
  float rowEdge;     // ALinX.Y1 = ALinX.Y2
  float columnEdge;  // ALinY.X1 = ALinY.X2
};

void ExpectLines(const Game& g, LinesAt at, bool visible, bool long_) {
  const Line& x = g.frmAction.ALinX;
  const Line& y = g.frmAction.ALinY;
  EXPECT_EQ(x.x1, 0.0f);
  EXPECT_EQ(x.y1, at.rowEdge);
  EXPECT_EQ(x.y2, at.rowEdge);
  EXPECT_EQ(x.x2, long_ ? 575.0f : 191.0f);
  EXPECT_EQ(y.y1, 0.0f);
  EXPECT_EQ(y.x1, at.columnEdge);
  EXPECT_EQ(y.x2, at.columnEdge);
  EXPECT_EQ(y.y2, long_ ? 359.0f : 119.0f);
  EXPECT_EQ(x.visible, visible);
  EXPECT_EQ(y.visible, visible);
}

TEST(GuideLinesTest, FollowThePointerOverTheGridOnly) {
  GameFixture f;
  Game& g = EnterPlay(f);
  Window& w = g.frmAction.window;
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★☆");
  EXPECT_EQ(g.frmAction.ALinX.y1, 600.0f);
  EXPECT_EQ(g.frmAction.ALinX.y2, 601.0f);
  EXPECT_EQ(g.frmAction.ALinY.x1, 600.0f);
  EXPECT_EQ(g.frmAction.ALinY.x2, 601.0f);
  EXPECT_EQ(g.frmAction.ALinY.y2, 119.0f);
  EXPECT_EQ(g.frmAction.ALinX.x2, 191.0f);

  struct Move {
    float x;  // on pctAction
    float y;
    std::int16_t held;
    LinesAt expected;
  };
  const Move moves[] = {
      {200, 125, 0, {132, 204}},            // cell (0, 0)
      {100, 200, 0, {132, 204}},            // row-clue band: the lines stay
      {300, 50, 0, {132, 204}},             // column-clue band
      {50, 50, 0, {132, 204}},              // corner panel
      {191.6f, 300, 0, {132, 204}},         // left of the grid before rounding
      {400, 119.9f, 0, {132, 204}},         // above the grid before rounding
      {575, 359, 0, {360, 576}},            // the last cell, on the surface's borders
      {192, 120, 0, {132, 204}},            // the first pixel of the grid
      {203.5f, 131.5f, 0, {144, 216}},      // halves go to the even pixel: 204, 132
      {202.5f, 130.5f, 0, {132, 204}},      // 202, 130
      {300, 200, kLeftButton, {204, 312}},  // with a button held
  };
  for (const Move& mv : moves) {
    f.host.move(w, mv.held, mv.x + 24, mv.y + 60);
    SCOPED_TRACE(testing::Message() << "pointer at " << mv.x << "," << mv.y);
    ExpectLines(g, mv.expected, true, false);
    EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★☆");
  }
}

TEST(GuideLinesTest, PressAndDoubleClickOnTheBackgroundShowHideAndSwitchLength) {
  GameFixture f;
  Game& g = EnterPlay(f);
  Window& w = g.frmAction.window;
  f.host.move(w, 0, 200 + 24, 125 + 60);
  ExpectLines(g, {132, 204}, true, false);

  PressBack(f, kRightButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ☆☆");
  ExpectLines(g, {132, 204}, false, false);
  f.host.move(w, 0, 400 + 24, 300 + 60);  // hidden lines do not follow
  ExpectLines(g, {132, 204}, false, false);

  PressBack(f, kLeftButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★☆");
  ExpectLines(g, {132, 204}, true, false);

  // A left double click: its first press shows them, the double click makes them long.
  DoubleClickBack(f, kLeftButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★★");
  ExpectLines(g, {132, 204}, true, true);
  PressBack(f, kLeftButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★★");

  DoubleClickBack(f, kLeftButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★☆");
  ExpectLines(g, {132, 204}, true, false);

  // Any button but the left hides them; a double click while hidden switches the length only.
  PressBack(f, kMiddleButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ☆☆");
  DoubleClickBack(f, kRightButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ☆☆");
  ExpectLines(g, {132, 204}, false, true);
  DoubleClickBack(f, kRightButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ☆☆");
  ExpectLines(g, {132, 204}, false, false);
  DoubleClickBack(f, kRightButton);
  PressBack(f, kLeftButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★★");
  ExpectLines(g, {132, 204}, true, true);

  // The lines and the caption last from one visit to play to the next.
  f.host.move(w, 0, 575 + 24, 359 + 60);
  f.host.clickControl(g.frmAction.pctEnd);
  ASSERT_FALSE(w.visible());
  f.host.clickControl(g.frmOpen.pctCStart);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★★");
  ExpectLines(g, {360, 576}, true, true);
}

TEST(GuideLinesTest, RightPressAfterAClearHidesThemWithTheHiddenCaption) {
  GameFixture f;
  f.folder.write(kBuiltinPicturesFile, PicturesText({{1, {{0, 0}}}}));
  Game& g = EnterPlay(f);
  Window& w = g.frmAction.window;
  f.host.move(w, 0, 200 + 24, 125 + 60);
  PressCell(f, kLeftButton, 0, 0);
  ASSERT_EQ(g.model.solvedFlag, 1);
  f.host.tick(g.frmAction.tmrOk);
  PressBack(f, kLeftButton);  // the background still answers while the board blinks
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ★☆");
  for (int tick = 2; tick <= 22; ++tick)
    f.host.tick(g.frmAction.tmrOk);
  ASSERT_EQ(g.model.playStage, 2);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん");
  // Neither the blinking nor the move touched the lines, and the lines are not in the picture.
  ExpectLines(g, {132, 204}, true, false);
  EXPECT_TRUE(Screen(g) == Canvas(g));
  PressBack(f, kRightButton);
  EXPECT_EQ(w.caption(), "モザリム - あくしょん - ☆☆");
  EXPECT_FALSE(g.frmAction.ALinX.visible);
  EXPECT_FALSE(g.frmAction.ALinY.visible);
}

}  // namespace
}  // namespace moza
