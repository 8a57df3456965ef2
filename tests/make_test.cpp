// Make mode: entering the editor, painting and clearing a user picture, moving between user
// stages, saving the pictures and leaving.
//
// The tests put sheets of their own on the title window (tiles, plates, corner panel, faces,
// background) so that every picture comparison tells one drawing from another whatever art the
// game ships with. The star pictures keep the game's mask rule (white around the shape, the mask
// black exactly on it), so a masked star can be predicted by stamping the shape's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "make/make_mode.h"
#include "pattern_sheets.h"
#include "play/play_mode.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "surface_compare.h"

namespace moza {
namespace {

// --- sheets ------------------------------------------------------------------------------------

bool StarShape(int x, int y) {
  // Tests the diamond star shape inside one 12-pixel tile: pixels whose row and column distances
  // from (6, 6) add up to at most 5. For example (6, 1) is in, with 0 + 5, and (0, 6) is out, with
  // 6 + 0.
  return std::abs(x - 6) + std::abs(y - 6) <= 5;
}

// Origins of single tiles in the test tile sheet, 12 pixels apart along its top row. The three
// star origins get their pixels replaced by TileSheet, so the mask rule holds for each of them.
constexpr Point kEmpty{0, 0};
constexpr Point kPiece{12, 0};
constexpr Point kClueBack{24, 0};
constexpr Point kProgressStar{36, 0};
constexpr Point kCurrentStar{48, 0};
constexpr Point kCustomCurrentStar{60, 0};

// Builds a 120 x 84 patterned tile sheet and overwrites the three star tiles. Inside the shape
// each star takes a colour that depends on its sheet x, so the three stars differ from each other
// and from the background; outside the shape each is white. The tile just below the progress star,
// at (36, 12), becomes the shared mask: black on the shape and white elsewhere. Each pass of the
// star loop writes the same mask values.
Surface TileSheet() {
  Surface s = PatternSheet(120, 84, 1);
  for (Point star : {kProgressStar, kCurrentStar, kCustomCurrentStar}) {
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const bool in = StarShape(x, y);
        s.setPixel(star.x + x, star.y + y, in ? Colour(star.x + x, y, 9) : kWhite);
        s.setPixel(36 + x, 12 + y, in ? kBlack : kWhite);
      }
    }
  }
  return s;
}

// Replaces every title-window sheet the editor draws from with a distinct pattern (seeds 1 to 5),
// sized as the drawing code crops them. The plate sheet holds 10 x 10 plates of 84 x 36. The face
// sheet holds normal faces at x 0 and pressed faces at x 84. The background matches the 624 x 444
// editor client area.
void InstallSheets(Game& g) {
  g.frmOpen.pctTile.get() = TileSheet();
  g.frmOpen.pctPNo.get() = PatternSheet(840, 360, 2);
  g.frmOpen.pctPp.get() = PatternSheet(192, 120, 3);
  g.frmOpen.pctBot.get() = PatternSheet(168, 396, 4);
  g.frmOpen.pctBack.get() = PatternSheet(624, 444, 5);
}

// --- expected pictures -------------------------------------------------------------------------

void Paste(const Game& g, Surface& s, Point tile, int x, int y) {
  // Copies one whole tile from the installed tile sheet, the way the game draws cells and clue
  // numbers.
  BitBlt(s, x, y, kCell, kCell, g.frmOpen.pctTile.get(), tile.x, tile.y, RasterOp::kCopy);
}

// Predicts a masked star draw: only pixels on the shape are copied, and everything around them
// keeps what was already there. Because the star tiles sit in the sheet's top row, the source y is
// just v.
void StampStar(const Game& g, Surface& s, Point star, Point at) {
  for (int v = 0; v < kCell; ++v) {
    for (int u = 0; u < kCell; ++u) {
      if (StarShape(u, v))
        s.setPixel(at.x + u, at.y + v, g.frmOpen.pctTile.get().pixel(star.x + u, v));
    }
  }
}

// Number tiles are laid out ten to a row from y 36. For example 12 maps to (24, 48) and 0 maps to
// (0, 36), which is the tile an empty line shows.
Point NumberTile(int n) {
  return Point{12 * (n % 10), 36 + 12 * (n / 10)};
}

// Grid cells start at canvas pixel (192, 120). The last cell (19, 31) covers x 564..575 and y
// 348..359, which is exactly the bottom-right corner of the 576 x 360 canvas.
Point CellAt(int r, int c) {
  return Point{192 + 12 * c, 120 + 12 * r};
}

// Progress mark i (1..49): seven rows from the bottom, 13, 11, ..., 1 marks, left to right.
Point MarkAt(int i) {
  // kRowFirst holds the first mark of each row, plus a sentinel of 50, so i must lie in 1..49.
  constexpr int kRowFirst[] = {1, 14, 25, 34, 41, 46, 49, 50};
  int k = 0;
  // Finds the row holding mark i. For i = 14, k stops at 1 because 14 < 25.
  while (i >= kRowFirst[k + 1])
    ++k;
  // Each higher row moves 12 pixels right and 12 pixels up, which centres the pyramid. Worked
  // values: i = 1 gives (18, 90), i = 14 gives (30, 78), and i = 49 gives (90, 18).
  return Point{18 + 12 * k + 12 * (i - kRowFirst[k]), 90 - 12 * k};
}

// The run lengths of a line given from its grid end outward, nearest the grid first.
std::vector<int> RunsFromGridEnd(const std::vector<int>& line) {
  // Only the value 1 counts as filled; 0 or any other value ends a run. For example {1, 1, 0, 2,
  // 1} gives {2, 1}.
  std::vector<int> runs;
  int run = 0;
  for (int v : line) {
    if (v == 1) {
      ++run;
    } else if (run != 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // A run that reaches the far end of the line still has to be recorded.
  if (run != 0) runs.push_back(run);
  // An empty line shows a single 0 next to the grid, as the game draws it.
  if (runs.empty()) runs.push_back(0);
  return runs;
}

// The whole canvas for a picture: the corner panel with stars 1..marks, the cells, the clues.
Surface ExpectedCanvas(const Game& g, const SolutionGrid& picture, int marks) {
  // The panel, stars, cells and clue bands are drawn in this order onto a blank surface the size
  // of the editor board.
  Surface s(576, 360);
  BitBlt(s, 0, 0, 192, 120, g.frmOpen.pctPp.get(), 0, 0, RasterOp::kCopy);
  // Stars beyond 49 have no mark, so a marks value of 50 draws the same stars as 49.
  for (int i = 1; i <= std::min(marks, 49); ++i)
    StampStar(g, s, kProgressStar, MarkAt(i));
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 32; ++c)
      Paste(g, s, picture[r][c] == 1 ? kPiece : kEmpty, CellAt(r, c).x, CellAt(r, c).y);
  }
  for (int c = 0; c < 32; ++c) {
    std::vector<int> line;
    // Columns are read from the bottom row upward, so the bottom run lands nearest the grid. For
    // example, rows 0, 1 and 5 filled gives runs {1, 2}: the 1 is drawn at y 108 and the 2 at y
    // 96.
    for (int r = 19; r >= 0; --r)
      line.push_back(picture[r][c]);
    const std::vector<int> runs = RunsFromGridEnd(line);
    // Each column has ten clue slots above the grid. Slots without a run get the clue background
    // tile, which overwrites whatever number was there before.
    for (int j = 1; j <= 10; ++j) {
      const std::size_t k = static_cast<std::size_t>(j - 1);
      Paste(g, s, k < runs.size() ? NumberTile(runs[k]) : kClueBack, 192 + 12 * c, 120 - 12 * j);
    }
  }
  for (int r = 0; r < 20; ++r) {
    std::vector<int> line;
    // Rows are read from the right end leftward, so the rightmost run sits at x 180, beside the
    // grid. Sixteen slots fill the band to x 0.
    for (int c = 31; c >= 0; --c)
      line.push_back(picture[r][c]);
    const std::vector<int> runs = RunsFromGridEnd(line);
    for (int j = 1; j <= 16; ++j) {
      const std::size_t k = static_cast<std::size_t>(j - 1);
      Paste(g, s, k < runs.size() ? NumberTile(runs[k]) : kClueBack, 192 - 12 * j, 120 + 12 * r);
    }
  }
  return s;
}

// The screen after a current-stage mark: the star over the mark of `makeStage`, or over the
// whole pyramid on the last user stage.
Surface WithCurrentMark(const Game& g, Surface screen, Point star, int makeStage) {
  // The screen is taken by value, so the canvas passed in stays untouched. On the last user stage
  // every mark is covered.
  if (makeStage == 50) {
    for (int i = 1; i <= 49; ++i)
      StampStar(g, screen, star, MarkAt(i));
  } else {
    StampStar(g, screen, star, MarkAt(makeStage));
  }
  return screen;
}

Surface Plate(const Game& g, int stage) {
  // Plates run ten to a row. Stage 51 crops at (0, 180) and stage 100 crops at (756, 324).
  return Crop(g.frmOpen.pctPNo.get(), 84 * ((stage - 1) % 10), 36 * ((stage - 1) / 10), 84, 36);
}
Surface Screen(const Game& g) {
  // The editor board's own image, which is what reaches the screen.
  return g.frmMake.pctAction.image;
}
Surface Canvas(const Game& g) {
  // The title window's job sheet, which the editor draws into and then copies to its board.
  return g.frmOpen.pctJob.get();
}
const SolutionGrid& Shown(const Game& g) {
  // makeStage is 1-based, so user stage 1 is element 0 of customPictures.
  return g.model.customPictures[static_cast<std::size_t>(g.model.makeStage - 1)];
}

// --- data files and input ----------------------------------------------------------------------

using Cells = std::vector<std::pair<int, int>>;

SolutionGrid GridOf(const Cells& filled) {
  // Value-initialised, so every cell and spare starts at 0. The pairs are (row, column).
  SolutionGrid grid{};
  for (const auto& [r, c] : filled)
    grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 1;
  return grid;
}

// One grid record as the game writes it, spare values included.
std::string RecordText(const SolutionGrid& grid) {
  // Each value is written as its decimal text followed by CR LF, for 20 rows of 33 values (column
  // 32 is spare) plus the one spare at [20][32]. That makes 661 lines per record.
  std::string out;
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c <= 32; ++c)
      out += std::to_string(grid[r][c]) + "\r\n";
  }
  return out + std::to_string(grid[20][32]) + "\r\n";
}

// A made picture of user stage k: one cell of its own filled.
SolutionGrid MadePicture(int k) {
  // Stage k fills cell (k mod 20, 3k mod 32). For example k = 1 gives (1, 3) and k = 50 gives (10,
  // 22). No two stages from 1 to 50 share a cell.
  return GridOf({{k % 20, (3 * k) % 32}});
}

std::string MadePicturesText(int n) {
  // n = 0 gives an empty string, which is an empty pictures file.
  std::string out;
  for (int k = 1; k <= n; ++k)
    out += RecordText(MadePicture(k));
  return out;
}

std::string UnlockedTable(int userStages) {
  // The first 50 stages are cleared, followed by userStages uncleared user-stage rows.
  return StageTableText(50 + userStages, 50);
}

// Data files compared without printing them whole: their length and the first line that differs.
void ExpectSameFile(const std::string& actual, const std::string& expected) {
  // Size is checked on its own so that a length difference shows even when one file is a prefix of
  // the other.
  EXPECT_EQ(actual.size(), expected.size());
  std::size_t at = 0;
  // at ends on the length of the common prefix.
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
    ++at;
  const auto line = std::count(actual.begin(), actual.begin() + static_cast<long>(at), '\n') + 1;
  EXPECT_TRUE(actual == expected) << "first difference on line " << line;
}

Game& StartWithSheets(GameFixture& f) {
  // The sheets are replaced only after start-up, so any drawing done while starting uses the
  // game's own art.
  Game& g = f.start();
  InstallSheets(g);
  return g;
}

Game& OpenEditor(GameFixture& f) {
  Game& g = StartWithSheets(f);
  // Entering the editor needs a stage table that unlocks it, so callers write one before starting.
  f.host.clickControl(g.frmOpen.pctCMake);
  EXPECT_TRUE(g.frmMake.window.visible());
  return g;
}

// Input at board pixels of the editor's pctAction.
void Press(GameFixture& f, std::int16_t button, float x, float y) {
  // The board sits at (24, 60) in the editor's client area, so board pixels are shifted by that
  // offset.
  f.host.press(f.game->frmMake.window, button, 24 + x, 60 + y);
}
void Release(GameFixture& f, std::int16_t button, float x, float y) {
  f.host.release(f.game->frmMake.window, button, 24 + x, 60 + y);
}
void Move(GameFixture& f, std::int16_t buttons, float x, float y) {
  f.host.move(f.game->frmMake.window, buttons, 24 + x, 60 + y);
}
void ClickAt(GameFixture& f, std::int16_t button, float x, float y) {
  Press(f, button, x, y);
  Release(f, button, x, y);
}
Point CentreOf(int r, int c) {
  // The centre pixel of a cell lies 6 pixels into its 12-pixel tile, well away from any rounding
  // edge.
  return Point{CellAt(r, c).x + 6, CellAt(r, c).y + 6};
}
void ClickCell(GameFixture& f, std::int16_t button, int r, int c) {
  ClickAt(f, button, static_cast<float>(CentreOf(r, c).x), static_cast<float>(CentreOf(r, c).y));
}

Control& MoveButton(Game& g, int step) {
  // The step chooses the button: -10 and -1 go down, 1 goes up, and any other value, 10 included,
  // gives the +10 button.
  switch (step) {
    case -10:
      return g.frmMake.pct00;
    case -1:
      return g.frmMake.pct0;
    case 1:
      return g.frmMake.pct1;
    default:
      return g.frmMake.pct11;
  }
}

// Only the 20 x 32 grid is scanned, so spare values and values other than 1 never appear in the
// result.
std::set<std::pair<int, int>> FilledCells(const SolutionGrid& grid) {
  std::set<std::pair<int, int>> out;
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 32; ++c) {
      if (grid[r][c] == 1) out.insert({r, c});
    }
  }
  return out;
}

// --- entering make mode ------------------------------------------------------------------------

TEST(EnterMakeTest, StaysLockedUntilStage50IsClearedWhateverTheTableWasAtStartUp) {
  struct Case {
    const char* name;
    std::string row50;
    bool opens;
  };
  // Row 50 carries the stage-50 cleared flag. Only 0 keeps the editor locked; 1 and 2 both open
  // it.
  const Case cases[] = {{"stage 50 not cleared", "50,0\r\n", false},
                        {"stage 50 cleared", "50,1\r\n", true},
                        {"any other flag lets the editor open", "50,2\r\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    Game& g = StartWithSheets(f);
    // The table is read afresh on entry: what start-up read does not count.
    f.folder.write(kStageTableFile, StageTableText(49, 49) + c.row50 + "51,0\r\n52,0\r\n");
    std::vector<std::string> captionsWhileShown;
    // Records the title caption at the moment the message box is up, to show the waiting caption
    // is still in place.
    f.host.whileMessageShown = [&](const ShownMessage&) {
      captionsWhileShown.push_back(g.frmOpen.window.caption());
      EXPECT_TRUE(g.frmOpen.window.visible());
    };
    f.host.captions.clear();
    f.host.clickControl(g.frmOpen.pctCMake);

    // Index of the last row: rows for stages 1 to 52 end at index 51.
    EXPECT_EQ(g.model.lastStageRow, 51);
    EXPECT_EQ(g.frmMake.window.visible(), c.opens);
    EXPECT_EQ(g.frmOpen.window.visible(), !c.opens);
    EXPECT_EQ(g.frmOpen.window.caption(), "モザリム Ver.2.01 - Present by Sorairo.Q");
    EXPECT_EQ(f.host.captions.back(), "frmOpen: モザリム Ver.2.01 - Present by Sorairo.Q");
    if (c.opens) {
      EXPECT_TRUE(f.host.messages.empty());
      continue;
    }
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].style, MessageStyle::kPlain);
    EXPECT_EQ(f.host.messages[0].title, "モザリム - がんばって！");
    EXPECT_EQ(f.host.messages[0].text, "★☆★ 全面クリアしてからのお楽しみ！ ★☆★");
    // Only one loading dot appeared before the refusal.
    EXPECT_EQ(captionsWhileShown, std::vector<std::string>{"モザリム - 少し待ってね！ ・"});
    EXPECT_EQ(g.model.playStage, 50);
    // The editor is neither laid out nor drawn.
    EXPECT_EQ(g.frmMake.window.left(), 0.0f);
    EXPECT_EQ(g.frmMake.pctAction.width(), 0);
    EXPECT_TRUE(g.frmMake.pctPage.image.empty());
  }
}

TEST(EnterMakeTest, OpensAtStage51WithoutAUserPicturesFile) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(0));
  Game& g = StartWithSheets(f);
  f.host.captions.clear();
  f.host.clickControl(g.frmOpen.pctCMake);
  const FrmMake& w = g.frmMake;

  EXPECT_TRUE(w.window.visible());
  EXPECT_FALSE(g.frmOpen.window.visible());
  const std::string wait = "frmOpen: モザリム - 少し待ってね！";
  // One loading dot for an empty user-picture read, then the title caption comes back.
  EXPECT_EQ(f.host.captions,
            (std::vector<std::string>{wait, wait + " ・",
                                      "frmOpen: モザリム Ver.2.01 - Present by Sorairo.Q"}));
  EXPECT_EQ(w.window.caption(), "モザリム - めいく");
  EXPECT_EQ(g.model.makeStage, 1);
  EXPECT_NE(std::find(f.host.refreshed.begin(), f.host.refreshed.end(), "frmMake/pctBack"),
            f.host.refreshed.end());
  // Entering the editor reads the pictures file but does not create it.
  EXPECT_FALSE(f.folder.exists(kCustomPicturesFile));

  // Sized to a 624 x 444 client area and centred on the 1024 x 768 pixel screen.
  EXPECT_EQ(w.window.scaleWidth(), 624);
  EXPECT_EQ(w.window.scaleHeight(), 444);
  // Window units are 15 per pixel, so the 1024 x 768 screen is centred in those units.
  EXPECT_FLOAT_EQ(w.window.left(), (1024 * 15.0f - w.window.width()) / 2);
  EXPECT_FLOAT_EQ(w.window.top(), (768 * 15.0f - w.window.height()) / 2);

  struct Placed {
    const Control* control;
    Place place;
    const Surface* face;  // nullptr: the board, checked below
  };
  const Surface& bot = g.frmOpen.pctBot.get();
  const Surface faces[] = {
      Crop(bot, 0, 0, 84, 36),   Crop(bot, 0, 36, 48, 24),  Crop(bot, 0, 72, 60, 30), Plate(g, 51),
      Crop(bot, 0, 144, 60, 30), Crop(bot, 0, 180, 48, 24), Crop(bot, 0, 216, 84, 36)};
  // Each button face is checked against its normal crop from the face sheet, and the page plate
  // against stage 51's plate.
  const Placed placed[] = {{&w.pctBack, {0, 0, 624, 444}, &g.frmOpen.pctBack.get()},
                           {&w.pctAction, {24, 60, 576, 360}, nullptr},
                           {&w.pctRef, {36, 12, 84, 36}, &faces[0]},
                           {&w.pct00, {138, 24, 48, 24}, &faces[1]},
                           {&w.pct0, {198, 18, 60, 30}, &faces[2]},
                           {&w.pctPage, {270, 12, 84, 36}, &faces[3]},
                           {&w.pct1, {366, 18, 60, 30}, &faces[4]},
                           {&w.pct11, {438, 24, 48, 24}, &faces[5]},
                           {&w.pctEnd, {504, 12, 84, 36}, &faces[6]}};
  for (const Placed& p : placed) {
    EXPECT_EQ(p.control->left(), p.place.left) << p.control->name();
    EXPECT_EQ(p.control->top(), p.place.top) << p.control->name();
    EXPECT_EQ(p.control->width(), p.place.width) << p.control->name();
    EXPECT_EQ(p.control->height(), p.place.height) << p.control->name();
    if (p.face != nullptr) {
      EXPECT_TRUE(p.control->image == *p.face) << p.control->name();
    }
  }

  // An empty picture with a 0 at the grid end of every clue, one star under the current-stage
  // mark; no user stage in the table yet, so the star has no eyes.
  const Surface expected = ExpectedCanvas(g, SolutionGrid{}, 1);
  // With a blank picture, column 0's clue next to the grid is the 0 tile at (0, 36).
  EXPECT_TRUE(Crop(Canvas(g), 192, 108, 12, 12) == Crop(g.frmOpen.pctTile.get(), 0, 36, 12, 12));
  EXPECT_TRUE(Canvas(g) == expected);
  // No user stage in the table means the plain current star, kCurrentStar, is drawn over mark 1.
  EXPECT_TRUE(Screen(g) == WithCurrentMark(g, expected, kCurrentStar, 1));
}

TEST(EnterMakeTest, OpensAtTheFirstFreeUserStage) {
  struct Case {
    const char* name;
    std::string table;
    int records;  // made pictures in the user pictures file
    int makeStage;
    bool shownMade;  // the shown stage's picture was read
    Point star;
    int dots;  // loading dots in all
  };
  // A table of 101 rows still caps the editor at user stage 50. Fifty records read give three
  // loading dots.
  const Case cases[] = {
      {"three user stages", UnlockedTable(3), 3, 4, false, kCustomCurrentStar, 1},
      {"three user stages, all cleared", StageTableText(53, 53), 3, 4, false, kCustomCurrentStar,
       1},
      {"every user stage made", UnlockedTable(50), 50, 50, true, kCustomCurrentStar, 3},
      {"a file but no user stage in the table", UnlockedTable(0), 5, 1, false, kCurrentStar, 1},
      {"a table of 101 rows", StageTableText(101, 101), 51, 50, true, kCustomCurrentStar, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.folder.write(kStageTableFile, c.table);
    f.folder.write(kCustomPicturesFile, MadePicturesText(c.records));
    Game& g = StartWithSheets(f);
    f.host.captions.clear();
    f.host.clickControl(g.frmOpen.pctCMake);
    ASSERT_TRUE(g.frmMake.window.visible());
    EXPECT_EQ(g.model.makeStage, c.makeStage);
    // The two extra captions are the waiting caption and the restored title.
    EXPECT_EQ(f.host.captions.size(), static_cast<std::size_t>(c.dots + 2));
    // The first free stage beyond the made ones was never read, so it stays blank. When all fifty
    // are made, stage 50's own picture is shown.
    const SolutionGrid shown = c.shownMade ? MadePicture(c.makeStage) : SolutionGrid{};
    EXPECT_EQ(Shown(g), shown);
    // The panel carries stars up to the entry stage, and ExpectedCanvas caps that at 49.
    const Surface expected = ExpectedCanvas(g, shown, c.makeStage);
    EXPECT_TRUE(Canvas(g) == expected);
    EXPECT_TRUE(Screen(g) == WithCurrentMark(g, expected, c.star, c.makeStage));
    EXPECT_TRUE(g.frmMake.pctPage.image == Plate(g, c.makeStage + 50));
  }
}

TEST(EnterMakeTest, ASecondEntryLaysOutAndDrawsEverythingAgain) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(0));
  Game& g = OpenEditor(f);
  FrmMake& w = g.frmMake;
  // Painting one cell and leaving saves user stage 1, so the next entry starts at stage 2.
  ClickCell(f, kLeftButton, 4, 4);
  f.host.clickControl(w.pctEnd);
  ASSERT_FALSE(w.window.visible());

  // Between the visits: the window moved, a face left pressed, the background and the canvas
  // drawn over (play mode shares the canvas).
  w.window.setGeometry(7, 9, w.window.width(), w.window.height(), 624, 444);
  // These overwrite everything the second entry must redraw.
  w.pctBack.image.fill(kBlack);
  w.pct1.image.fill(kBlack);
  w.pctAction.image.fill(kBlack);
  g.frmOpen.pctJob.get().fill(kBlack);

  f.host.clickControl(g.frmOpen.pctCMake);
  ASSERT_TRUE(w.window.visible());
  EXPECT_EQ(g.model.makeStage, 2);
  // Recentred even though the window was moved between the visits.
  EXPECT_FLOAT_EQ(w.window.left(), (1024 * 15.0f - w.window.width()) / 2);
  EXPECT_TRUE(w.pctBack.image == g.frmOpen.pctBack.get());
  EXPECT_TRUE(w.pct1.image == Crop(g.frmOpen.pctBot.get(), 0, 144, 60, 30));
  const Surface expected = ExpectedCanvas(g, SolutionGrid{}, 2);
  EXPECT_TRUE(Canvas(g) == expected);
  EXPECT_TRUE(Screen(g) == WithCurrentMark(g, expected, kCustomCurrentStar, 2));
  EXPECT_TRUE(w.pctPage.image == Plate(g, 52));
}

TEST(EnterMakeTest, ClosingTheEditorIsRefused) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(0));
  Game& g = OpenEditor(f);
  // A picture held only in memory must survive a refused close.
  ClickCell(f, kLeftButton, 0, 0);
  const Surface screen = Screen(g);
  const std::string listing = f.folder.listing();
  const std::string table = f.folder.read(kStageTableFile);

  EXPECT_FALSE(f.host.requestClose(g.frmMake.window));
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].style, MessageStyle::kExclamation);
  EXPECT_EQ(f.host.messages[0].title, "モザリム - ちゅうい");
  EXPECT_EQ(f.host.messages[0].text, "【 えんど 】 を クリック して終了してね！");
  EXPECT_TRUE(g.frmMake.window.visible());
  EXPECT_FALSE(g.frmOpen.window.visible());
  EXPECT_TRUE(Screen(g) == screen);
  // The painted cell is still in the model, while the file listing and the table file are
  // unchanged.
  EXPECT_EQ(g.model.customPictures[0][0][0], 1);
  EXPECT_EQ(f.folder.listing(), listing);
  EXPECT_EQ(f.folder.read(kStageTableFile), table);
}

// --- painting and clearing ---------------------------------------------------------------------

TEST(PaintTest, OnlyPositionsOverTheGridFindACell) {
  struct Case {
    // (300, 200) falls in column (300 - 192) / 12 = 9 and row (200 - 120) / 12 = 6. Half pixels
    // show the rounding: 203.5 becomes 204, column 1, while 203.4 becomes 203, column 0.
    float x, y;       // board pixels; halves go to the even whole pixel
    int row, column;  // -1: nothing changes
  };
  const Case presses[] = {{191, 200, -1, -1},   {300, 119, -1, -1},  {10, 10, -1, -1},
                          {192, 120, 0, 0},     {575, 359, 19, 31},  {203.4f, 131.5f, 1, 0},
                          {203.5f, 120, 0, 1},  {300, 119.5f, 0, 9}, {191.5f, 200, 6, 0},
                          {191.4f, 200, -1, -1}};
  for (const Case& c : presses) {
    SCOPED_TRACE(testing::Message() << "press at " << c.x << "," << c.y);
    GameFixture f;
    f.folder.write(kStageTableFile, UnlockedTable(0));
    Game& g = OpenEditor(f);
    const Surface canvas = Canvas(g);
    f.host.refreshed.clear();
    ClickAt(f, kLeftButton, c.x, c.y);
    // A press that misses the grid neither paints nor redraws nor refreshes.
    if (c.row < 0) {
      EXPECT_TRUE(FilledCells(Shown(g)).empty());
      EXPECT_TRUE(Canvas(g) == canvas);
      EXPECT_TRUE(f.host.refreshed.empty());
    } else {
      EXPECT_EQ(FilledCells(Shown(g)), (std::set<std::pair<int, int>>{{c.row, c.column}}));
    }
  }

  // Positions that only a drag brings: the pointer off the surface on every side.
  const Case drags[] = {{575.4f, 200, 6, 31}, {575.5f, 200, -1, -1}, {576, 200, -1, -1},
                        {900, 200, -1, -1},   {300, 359.5f, -1, -1}, {300, 360, -1, -1},
                        {300, 5000, -1, -1},  {-5, 200, -1, -1},     {-30, 200, -1, -1},
                        {300, -0.4f, -1, -1}, {300, -13, -1, -1},    {3e9f, 3e9f, -1, -1},
                        {-3e9f, 200, -1, -1}, {300, 3e9f, -1, -1}};
  for (const Case& c : drags) {
    SCOPED_TRACE(testing::Message() << "drag to " << c.x << "," << c.y);
    GameFixture f;
    f.folder.write(kStageTableFile, UnlockedTable(0));
    Game& g = OpenEditor(f);
    // Row (300 - 120) / 12 = 15 and column (400 - 192) / 12 = 17, a cell that none of the drag
    // targets hit.
    Press(f, kLeftButton, 400, 300);  // cell (15, 17)
    Move(f, kLeftButton, c.x, c.y);
    Release(f, kLeftButton, c.x, c.y);
    // Nothing lands in the spare row or column either.
    Cells expected{{15, 17}};
    if (c.row >= 0) expected.push_back({c.row, c.column});
    EXPECT_EQ(Shown(g), GridOf(expected));
  }
}

TEST(PaintTest, LeftFillsAnyOtherButtonEmptiesAndTheCluesFollow) {
  struct Case {
    const char* name;
    std::int16_t button;
    Int16 before;
    Int16 after;
  };
  // Any button other than left empties the cell; left never empties.
  const Case cases[] = {{"left on an empty cell", kLeftButton, 0, 1},
                        {"left on a filled cell", kLeftButton, 1, 1},
                        {"right on a filled cell", kRightButton, 1, 0},
                        {"middle on a filled cell", kMiddleButton, 1, 0},
                        {"right on an empty cell", kRightButton, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.folder.write(kStageTableFile, UnlockedTable(2));
    // Cells in row 5 and column 2 make both clue lines through (5, 2) change when it flips.
    SolutionGrid third = GridOf({{5, 0}, {5, 1}, {5, 3}, {0, 2}, {19, 2}});
    third[5][2] = c.before;
    third[5][32] = 7;  // a spare value, never painted
    f.folder.write(kCustomPicturesFile, MadePicturesText(2));
    Game& g = StartWithSheets(f);
    // Only the two user stages are read; the picture of the first free one stays as it was.
    g.model.customPictures[2] = third;
    f.host.clickControl(g.frmOpen.pctCMake);
    ASSERT_EQ(g.model.makeStage, 3);
    ASSERT_EQ(Shown(g), third);
    f.host.refreshed.clear();
    ClickCell(f, c.button, 5, 2);

    SolutionGrid after = third;
    after[5][2] = c.after;
    EXPECT_EQ(Shown(g), after);
    // Index 52 is the row of stage 53, the shown user stage 3.
    EXPECT_EQ(g.model.stageTable[52].stageNo, 0) << "painting does not mark the stage as made";
    // Every clue is that of the picture as it now is; the corner keeps its stars; the screen is
    // the canvas, without the current-stage mark.
    EXPECT_TRUE(Canvas(g) == ExpectedCanvas(g, after, 3));
    EXPECT_TRUE(Screen(g) == Canvas(g));
    // A single refresh of the board, so the clues are redrawn in the same pass as the cell.
    EXPECT_EQ(f.host.refreshed, std::vector<std::string>{"frmMake/pctAction"});
  }
}

TEST(PaintTest, TheTopLeftCellTurnsTheGridEndCluesOfItsLinesFrom0To1) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(0));
  Game& g = OpenEditor(f);
  const Surface before = Canvas(g);
  ClickCell(f, kLeftButton, 0, 0);
  Surface expected = before;
  // Only three tiles change: the piece and the two clue tiles next to the grid, which go from 0 to
  // 1.
  Paste(g, expected, kPiece, 192, 120);
  Paste(g, expected, NumberTile(1), 192, 108);  // column 0, next to the grid
  Paste(g, expected, NumberTile(1), 180, 120);  // row 0, next to the grid
  EXPECT_TRUE(Canvas(g) == expected);
  EXPECT_FALSE(Canvas(g) == before);
}

TEST(PaintTest, DragsPaintTheCellsUnderTheirMovesWithTheLeftOrRightButtonAlone) {
  struct Input {
    char kind;  // 'p' press, 'm' move, 'r' release
    std::int16_t buttons;
    int r, c;
  };
  struct Case {
    const char* name;
    Cells initial;
    std::vector<Input> inputs;
    Cells filled;
  };
  // Both buttons held at once. The case with both shows that moves paint only while exactly one of
  // left or right is held.
  constexpr std::int16_t kBoth = kLeftButton | kRightButton;
  const Case cases[] = {
      {"left drag: a fast stroke leaves gaps",
       {},
       {{'p', kLeftButton, 2, 2},
        {'m', kLeftButton, 2, 3},
        {'m', kLeftButton, 2, 5},
        {'r', kLeftButton, 2, 5}},
       {{2, 2}, {2, 3}, {2, 5}}},
      {"right drag empties",
       {{2, 2}, {2, 3}, {2, 4}, {2, 5}},
       {{'p', kRightButton, 2, 2},
        {'m', kRightButton, 2, 3},
        {'m', kRightButton, 2, 5},
        {'r', kRightButton, 2, 5}},
       {{2, 4}}},
      {"middle drag: only the press counts",
       {{2, 2}, {2, 3}},
       {{'p', kMiddleButton, 2, 2}, {'m', kMiddleButton, 2, 3}, {'r', kMiddleButton, 2, 3}},
       {{2, 3}}},
      {"both buttons held: only the presses count",
       {{2, 3}, {2, 4}},
       {{'p', kLeftButton, 2, 2},
        {'p', kRightButton, 2, 3},
        {'m', kBoth, 2, 4},
        {'m', kBoth, 2, 5},
        {'r', kRightButton, 2, 5},
        {'m', kLeftButton, 2, 6},
        {'r', kLeftButton, 2, 6}},
       {{2, 2}, {2, 4}, {2, 6}}},
      {"moves without a button", {}, {{'m', 0, 2, 2}, {'m', 0, 2, 3}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.folder.write(kStageTableFile, UnlockedTable(0));
    Game& g = OpenEditor(f);
    for (const auto& [r, col] : c.initial)
      g.model.customPictures[0][r][col] = 1;
    for (const Input& in : c.inputs) {
      const float x = static_cast<float>(CentreOf(in.r, in.c).x);
      const float y = static_cast<float>(CentreOf(in.r, in.c).y);
      if (in.kind == 'p') Press(f, in.buttons, x, y);
      if (in.kind == 'm') Move(f, in.buttons, x, y);
      if (in.kind == 'r') Release(f, in.buttons, x, y);
    }
    const std::set<std::pair<int, int>> filled(c.filled.begin(), c.filled.end());
    EXPECT_EQ(FilledCells(Shown(g)), filled);
  }
}

TEST(PaintTest, ADragThatLeavesTheGridPaintsAgainWhenItComesBack) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(0));
  Game& g = OpenEditor(f);
  // Pressing at pixel (198, 126) gives (198 - 192) / 12 = 0 and (126 - 120) / 12 = 0.
  Press(f, kLeftButton, 198, 126);  // cell (0, 0)
  const Surface afterPress = Canvas(g);
  f.host.refreshed.clear();
  // Over the clue bands and the corner panel, and off the surface on every side.
  for (Point p : {Point{100, 150}, Point{300, 50}, Point{50, 50}, Point{600, 200}, Point{300, 400},
                  Point{-40, 200}, Point{300, -40}}) {
    Move(f, kLeftButton, static_cast<float>(p.x), static_cast<float>(p.y));
  }
  // Moves that find no cell draw nothing and refresh nothing.
  EXPECT_TRUE(Canvas(g) == afterPress);
  EXPECT_TRUE(f.host.refreshed.empty());
  // Row (300 - 120) / 12 = 15 and column (500 - 192) / 12 = 25.
  Move(f, kLeftButton, 500, 300);  // back over cell (15, 25)
  Release(f, kLeftButton, 500, 300);
  EXPECT_EQ(FilledCells(Shown(g)), (std::set<std::pair<int, int>>{{0, 0}, {15, 25}}));
  // One mark on the panel because the editor was entered at stage 1.
  EXPECT_TRUE(Canvas(g) == ExpectedCanvas(g, Shown(g), 1));
  EXPECT_TRUE(Screen(g) == Canvas(g));
}

TEST(ClearPictureTest, NoChangesNothingAndDrawsNothing) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(1));
  f.folder.write(kCustomPicturesFile, MadePicturesText(1));
  Game& g = OpenEditor(f);
  // From the first free stage 2 down to stage 1, which holds a made picture.
  f.host.clickControl(g.frmMake.pct0);
  ASSERT_EQ(g.model.makeStage, 1);
  const Surface canvas = Canvas(g);
  const Surface screen = Screen(g);
  f.host.refreshed.clear();
  // The queued answer is given to the next question box.
  f.host.answers.push_back(MessageAnswer::kNo);
  f.host.clickControl(g.frmMake.pctRef);

  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].style, MessageStyle::kQuestion);
  EXPECT_EQ(f.host.messages[0].title, "モザリム - くりあ");
  EXPECT_EQ(f.host.messages[0].text, "本当にいいの？");
  EXPECT_EQ(Shown(g), MadePicture(1));
  EXPECT_TRUE(Canvas(g) == canvas);
  EXPECT_TRUE(Screen(g) == screen);
  // Only the button's own faces were refreshed, by the press and the release.
  EXPECT_EQ(f.host.refreshed, (std::vector<std::string>{"frmMake/pctRef", "frmMake/pctRef"}));
}

TEST(ClearPictureTest, YesEmptiesTheCellsButKeepsTheSparesTheStarsAndTheStageNumber) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(3));
  SolutionGrid second = GridOf({{0, 0}, {7, 8}, {19, 31}});
  second[3][32] = 5;
  second[20][32] = 6;
  f.folder.write(kCustomPicturesFile,
                 RecordText(MadePicture(1)) + RecordText(second) + RecordText(MadePicture(3)));
  Game& g = OpenEditor(f);
  // From entry stage 4, -10 lands at 1. Stars drawn at entry stay on the panel.
  f.host.clickControl(g.frmMake.pct00);  // to 51; stars 1 to 4 stay on the panel
  f.host.clickControl(g.frmMake.pct1);
  ASSERT_EQ(g.model.makeStage, 2);
  f.host.answers.push_back(MessageAnswer::kYes);
  f.host.clickControl(g.frmMake.pctRef);

  SolutionGrid empty{};
  empty[3][32] = 5;
  empty[20][32] = 6;
  EXPECT_EQ(Shown(g), empty);
  // Clearing the picture leaves stage 52's row numbered.
  EXPECT_EQ(g.model.stageTable[51].stageNo, 52);
  // Four marks remain from the entry at stage 4, even though stage 2 is shown.
  EXPECT_TRUE(Canvas(g) == ExpectedCanvas(g, empty, 4));
  EXPECT_TRUE(Screen(g) == Canvas(g)) << "the current-stage mark is covered";
  EXPECT_TRUE(g.frmMake.pctPage.image == Plate(g, 52));
}

// --- moving between user stages ----------------------------------------------------------------

TEST(MoveEditStageTest, LandsOnAMadeStageOrTheFirstFreeOneBelowTheTarget) {
  struct Case {
    const char* name;
    // User stage k's row is index k + 49, numbered k + 50 when made.
    std::vector<int> made;  // user stages 1..50 whose stage-table row is numbered
    int shown;
    bool shownFilled;
    int step;
    int lands;
  };
  auto range = [](int from, int to) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k)
      out.push_back(k);
    return out;
  };
  const Case cases[] = {
      {"first free stage, empty, +1", {}, 1, false, 1, 1},
      {"first free stage, empty, +10", {}, 1, false, 10, 1},
      {"first free stage, filled, +1", {}, 1, true, 1, 2},
      {"first free stage, filled, +10", {}, 1, true, 10, 2},
      {"back from the next free stage", {1}, 2, false, -1, 1},
      {"51 to 53 made, 54 empty, +10", range(1, 3), 4, false, 10, 4},
      {"from 53, +10", range(1, 3), 3, true, 10, 4},
      {"from 51, -1", range(1, 3), 1, true, -1, 1},
      {"from 51, -10", range(1, 3), 1, true, -10, 1},
      {"from 55, -10", range(1, 5), 5, true, -10, 1},
      {"a made target is shown", range(1, 20), 5, true, 10, 15},
      {"from 100, +1", range(1, 50), 50, true, 1, 50},
      {"from 100, +10", range(1, 50), 50, true, 10, 50},
      {"from 95, +10 stops at 100", range(1, 50), 45, true, 10, 50},
      {"from 95, +10 with 96 free", range(1, 45), 45, true, 10, 46},
      {"an emptied stage keeps its number", range(1, 3), 3, false, 1, 4},
      {"a run of free stages gives its lowest", {1, 2, 3, 9}, 2, true, 10, 10},
      {"a free target inside a gap", {1, 2, 3, 9}, 3, true, 1, 4},
      {"down into a gap", {1, 2, 3, 9}, 9, true, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.folder.write(kStageTableFile, UnlockedTable(0));
    Game& g = OpenEditor(f);
    Model& m = g.model;
    for (int k : c.made)
      m.stageTable[static_cast<std::size_t>(k + 49)].stageNo = static_cast<Int16>(k + 50);
    m.makeStage = static_cast<Int16>(c.shown);
    // A single filled cell is enough to make the stage being left count as made.
    if (c.shownFilled) m.customPictures[static_cast<std::size_t>(c.shown - 1)][9][9] = 1;
    // Rows numbered before the move stay numbered, even for an empty picture.
    const bool wasMade = std::find(c.made.begin(), c.made.end(), c.shown) != c.made.end();

    f.host.clickControl(MoveButton(g, c.step));
    EXPECT_EQ(m.makeStage, c.lands);
    // The stage left is noted as made when it has a filled cell, and never unmarked.
    EXPECT_EQ(m.stageTable[static_cast<std::size_t>(c.shown + 49)].stageNo,
              c.shownFilled || wasMade ? c.shown + 50 : 0);
    EXPECT_TRUE(g.frmMake.pctPage.image == Plate(g, c.lands + 50));
  }
}

TEST(MoveEditStageTest, DrawsTheNewStageAndLeavesTheStarsOfHigherStages) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(10));
  f.folder.write(kCustomPicturesFile, MadePicturesText(10));
  Game& g = OpenEditor(f);
  ASSERT_EQ(g.model.makeStage, 11);
  // Stage 11 is empty, so its row, index 60, stays 0 and the move goes to 10.
  f.host.clickControl(g.frmMake.pct0);  // 61 is empty and stays unmarked: 60
  ASSERT_EQ(g.model.makeStage, 10);
  for (int stage = 9; stage >= 5; --stage) {
    f.host.clickControl(g.frmMake.pct0);
    ASSERT_EQ(g.model.makeStage, stage);
    // The panel keeps 11 stars from entry while lower stages are shown.
    const Surface expected = ExpectedCanvas(g, MadePicture(stage), 11);
    EXPECT_TRUE(Canvas(g) == expected) << stage;
    EXPECT_TRUE(Screen(g) == WithCurrentMark(g, expected, kCustomCurrentStar, stage)) << stage;
    EXPECT_TRUE(g.frmMake.pctPage.image == Plate(g, stage + 50)) << stage;
  }
  EXPECT_EQ(g.model.stageTable[60].stageNo, 0);
}

TEST(MoveEditStageTest, ACellHoldingNeither0Nor1ShowsEmptyAfterAMove) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(2));
  SolutionGrid odd = MadePicture(2);
  // A cell value of 2 is neither filled nor empty.
  odd[0][0] = 2;
  f.folder.write(kCustomPicturesFile, RecordText(GridOf({{0, 0}, {0, 1}})) + RecordText(odd));
  Game& g = OpenEditor(f);
  f.host.clickControl(g.frmMake.pct00);
  ASSERT_EQ(g.model.makeStage, 1);
  f.host.clickControl(g.frmMake.pct1);
  ASSERT_EQ(g.model.makeStage, 2);
  // The odd cell is drawn with the empty tile, and ExpectedCanvas also skips it in the clues.
  EXPECT_TRUE(Crop(Canvas(g), 192, 120, 12, 12) == Crop(g.frmOpen.pctTile.get(), 0, 0, 12, 12));
  EXPECT_TRUE(Canvas(g) == ExpectedCanvas(g, odd, 3));
}

TEST(MoveEditStageTest, AMoveBringsBackTheMarkThatPaintingCovered) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(0));
  Game& g = OpenEditor(f);
  ClickCell(f, kLeftButton, 3, 3);
  // A cell filled and emptied again leaves stage 1 with no filled cell, so it stays free.
  ClickCell(f, kRightButton, 3, 3);  // empty again: the stage stays free
  ASSERT_TRUE(Screen(g) == Canvas(g));
  f.host.refreshed.clear();
  f.host.clickControl(g.frmMake.pct1);
  // A +1 from an empty first free stage cannot go past it.
  EXPECT_EQ(g.model.makeStage, 1);
  const Surface expected = ExpectedCanvas(g, SolutionGrid{}, 1);
  EXPECT_TRUE(Canvas(g) == expected);
  EXPECT_TRUE(Screen(g) == WithCurrentMark(g, expected, kCurrentStar, 1));
  // Drawn again although nothing moved: the plate and the board reach the screen.
  EXPECT_NE(std::find(f.host.refreshed.begin(), f.host.refreshed.end(), "frmMake/pctPage"),
            f.host.refreshed.end());
  EXPECT_EQ(f.host.refreshed.back(), "frmMake/pctAction");
}

TEST(MoveEditStageTest, LastStageShowsTheWholePyramidOfCurrentStars) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(49));
  f.folder.write(kCustomPicturesFile, MadePicturesText(49));
  Game& g = OpenEditor(f);
  ASSERT_EQ(g.model.makeStage, 50);
  ClickCell(f, kLeftButton, 0, 0);
  // +10 from stage 50 stays at 50 and numbers its row, index 99, as 100.
  f.host.clickControl(g.frmMake.pct11);
  EXPECT_EQ(g.model.makeStage, 50);
  EXPECT_EQ(g.model.stageTable[99].stageNo, 100);
  const Surface expected = ExpectedCanvas(g, GridOf({{0, 0}}), 50);
  EXPECT_TRUE(Screen(g) == WithCurrentMark(g, expected, kCustomCurrentStar, 50));
}

TEST(MakeButtonsTest, EveryButtonShowsItsPressedFaceWhileHeld) {
  struct Case {
    // Pointer to the button member, so one loop covers all six.
    Control FrmMake::*button;
    int faceY, width, height;
  };
  // Pressed faces sit at x 84 in the face sheet, normal faces at x 0 on the same row.
  const Case cases[] = {{&FrmMake::pctRef, 0, 84, 36},  {&FrmMake::pct00, 36, 48, 24},
                        {&FrmMake::pct0, 72, 60, 30},   {&FrmMake::pct1, 144, 60, 30},
                        {&FrmMake::pct11, 180, 48, 24}, {&FrmMake::pctEnd, 216, 84, 36}};
  for (const Case& c : cases) {
    GameFixture f;
    f.folder.write(kStageTableFile, UnlockedTable(0));
    Game& g = OpenEditor(f);
    Control& b = g.frmMake.*(c.button);
    SCOPED_TRACE(b.name());
    // The end button on an empty editor only warns, so the window stays open.
    f.host.answers.push_back(MessageAnswer::kNo);  // the clear button asks
    const float x = static_cast<float>(b.left() + 5);
    const float y = static_cast<float>(b.top() + 5);
    // Both buttons show the pressed face, and the release restores the normal face.
    for (std::int16_t button : {kRightButton, kLeftButton}) {
      f.host.press(g.frmMake.window, button, x, y);
      EXPECT_TRUE(b.image == Crop(g.frmOpen.pctBot.get(), 84, c.faceY, c.width, c.height));
      f.host.release(g.frmMake.window, button, x, y);
      EXPECT_TRUE(b.image == Crop(g.frmOpen.pctBot.get(), 0, c.faceY, c.width, c.height));
    }
    EXPECT_TRUE(g.frmMake.window.visible());
  }
}

// --- saving and leaving ------------------------------------------------------------------------

TEST(SaveTest, GapsAndAnEmptyEditorAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* name;
    std::vector<int> made;       // user stages with a filled cell
    std::vector<int> spareOnly;  // user stages with 1 in their spare values alone
    std::string text;
  };
  // The gap message names the lowest missing stage below the highest made one.
  const Case cases[] = {
      {"nothing made", {}, {}, "５１面だけは作ってね！"},
      {"only 52 made", {2}, {}, " 51 面が作られていないよ？\r\r面に空きはつくらないでね！"},
      {"53 missing", {1, 2, 4}, {}, " 53 面が作られていないよ？\r\r面に空きはつくらないでね！"},
      {"stage 100 after a gap",
       {1, 2, 3, 50},
       {},
       " 54 面が作られていないよ？\r\r面に空きはつくらないでね！"},
      {"spare values make no picture",
       {1, 3},
       {2},
       " 52 面が作られていないよ？\r\r面に空きはつくらないでね！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    f.folder.write(kStageTableFile, UnlockedTable(0));
    Game& g = OpenEditor(f);
    Model& m = g.model;
    for (int k : c.made)
      m.customPictures[static_cast<std::size_t>(k - 1)][1][1] = 1;
    for (int k : c.spareOnly) {
      // Non-zero only in the spare column and row, which the save check does not count.
      m.customPictures[static_cast<std::size_t>(k - 1)][1][32] = 1;
      m.customPictures[static_cast<std::size_t>(k - 1)][20][32] = 1;
    }
    // Moving off stage 51 numbers its row when it has a cell.
    f.host.clickControl(g.frmMake.pct1);  // noted as made when 51 has a cell
    const int shown = m.makeStage;
    // Snapshots to show that a refused save changes neither the model nor the files.
    const auto table = m.stageTable;
    const std::string listing = f.folder.listing();
    const std::string tableFile = f.folder.read(kStageTableFile);
    const Surface screen = Screen(g);

    f.host.clickControl(g.frmMake.pctEnd);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].style, MessageStyle::kExclamation);
    EXPECT_EQ(f.host.messages[0].title, "モザリム - ちゅうい");
    EXPECT_EQ(f.host.messages[0].text, c.text);
    // A refused save is flagged as 1, and an accepted one in the later test as 0.
    EXPECT_EQ(m.saveRefused, 1);
    EXPECT_TRUE(g.frmMake.window.visible());
    EXPECT_FALSE(g.frmOpen.window.visible());
    EXPECT_EQ(m.makeStage, shown);
    // 49 is the index of the last row of the 50-row table, left unchanged.
    EXPECT_EQ(m.lastStageRow, 49);
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(m.stageTable[i].stageNo, table[i].stageNo) << "row " << i;
      EXPECT_EQ(m.stageTable[i].cleared, table[i].cleared) << "row " << i;
    }
    EXPECT_TRUE(Screen(g) == screen);
    EXPECT_EQ(f.folder.listing(), listing);
    EXPECT_EQ(f.folder.read(kStageTableFile), tableFile);
  }
}

TEST(SaveTest, AnAcceptedLeaveWritesThePicturesAndTheTableAndGoesBackToTheTitle) {
  struct Case {
    const char* name;
    int rows;         // stage-table rows on entry
    int madeOnEntry;  // made pictures in the file
    int n;            // user stages saved
  };
  const Case cases[] = {
      {"three stages, a fourth noted and emptied", 53, 3, 3},
      {"all fifty", 100, 50, 50},
      {"a table of 101 rows", 101, 51, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    // Stages 1 to 50 and 51 cleared: the cleared flags are kept as they are.
    f.folder.write(kStageTableFile, StageTableText(c.rows, 51));
    std::string pictures = MadePicturesText(c.madeOnEntry);
    if (c.madeOnEntry >= 2) {
      // A spare value goes out as it came in.
      SolutionGrid second = MadePicture(2);
      second[4][32] = 5;
      // Every value here is one digit, so each record is 661 lines of three characters. 661 * 3 is
      // therefore both the start and the length of the second record.
      pictures.replace(661 * 3, 661 * 3, RecordText(second));
    }
    f.folder.write(kCustomPicturesFile, pictures);
    f.folder.write(kBoardsFile, UniformRecordsText(2, 0));
    Game& g = OpenEditor(f);
    Model& m = g.model;
    // Stage 4 is painted, passed with +1 so its row is numbered, then emptied again. The save then
    // has to drop it.
    if (c.n == 3) {
      ASSERT_EQ(m.makeStage, 4);
      ClickCell(f, kLeftButton, 8, 8);
      f.host.clickControl(g.frmMake.pct1);
      ASSERT_EQ(m.stageTable[53].stageNo, 54);
      f.host.clickControl(g.frmMake.pct0);
      ClickCell(f, kRightButton, 8, 8);
    }
    // Hidden so that showing it again proves the medals were worked out anew.
    g.frmOpen.pctBigS(1).setVisible(false);

    f.host.clickControl(g.frmMake.pctEnd);
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(m.saveRefused, 0);
    EXPECT_TRUE(g.frmOpen.window.visible());
    EXPECT_FALSE(g.frmMake.window.visible());
    EXPECT_EQ(g.frmOpen.window.caption(), "モザリム Ver.2.01 - Present by Sorairo.Q");
    EXPECT_TRUE(g.frmOpen.pctBigS(1).visible()) << "the medals are derived again";

    std::string expectedPictures;
    for (int k = 0; k < c.n; ++k)
      expectedPictures += RecordText(m.customPictures[static_cast<std::size_t>(k)]);
    const std::string written = f.folder.read(kCustomPicturesFile);
    ExpectSameFile(written, expectedPictures);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 661 * c.n);
    // Start of record 2, plus rows 0 to 3 at 33 values each, plus column 32, gives the spare
    // [4][32] value.
    EXPECT_EQ(written.substr(661 * 3 + 4 * 33 * 3 + 32 * 3, 3), "5\r\n");

    // 49 + n is the index of the last row kept: 50 normal stages plus n user stages.
    EXPECT_EQ(m.lastStageRow, 49 + c.n);
    for (int i = 50; i <= 100; ++i) {
      // Row i (0-based) is stage i + 1. Rows past the saved user stages are unnumbered.
      EXPECT_EQ(m.stageTable[static_cast<std::size_t>(i)].stageNo, i < 50 + c.n ? i + 1 : 0)
          << "row " << i;
    }
    std::string expectedTable = StageTableText(50, 50) + "51,1\r\n";
    for (int stage = 52; stage <= 50 + c.n; ++stage)
      expectedTable += std::to_string(stage) + ",0\r\n";
    ExpectSameFile(f.folder.read(kStageTableFile), expectedTable);
    // The boards file is left as it was.
    EXPECT_EQ(f.folder.read(kBoardsFile), UniformRecordsText(2, 0));
  }
}

TEST(SaveTest, AStageTableThatCannotBeReplacedKeepsThePicturesFileAsItWas) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(0));
  Game& g = OpenEditor(f);
  ClickCell(f, kLeftButton, 2, 2);
  // The pictures and the stage table are one save: neither is written when one cannot be.
  f.folder.remove(kStageTableFile);
  // A directory in place of the table file makes its replacement fail.
  std::filesystem::create_directory(f.folder.path() + kStageTableFile);
  // The failure ends the program through ProgramEnded after its message.
  EXPECT_THROW(f.host.clickControl(g.frmMake.pctEnd), ProgramEnded);
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].text,
            "ファイル ［ Moza_FD.dat ］ に書き込めません。\r\r実行不可 ・ 終了します。");
  // The pictures file was not there before and still is not, so it was not written on its own.
  EXPECT_FALSE(f.folder.exists(kCustomPicturesFile));
  EXPECT_EQ(f.host.exitStatus, kExitOnError);
}

TEST(SaveTest, AClearedStageBetweenMadeOnesIsAGapUntilItIsPaintedAgain) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(3));
  f.folder.write(kCustomPicturesFile, MadePicturesText(3));
  Game& g = OpenEditor(f);
  FrmMake& w = g.frmMake;
  f.host.clickControl(w.pct0);
  f.host.clickControl(w.pct0);
  ASSERT_EQ(g.model.makeStage, 2);
  f.host.answers.push_back(MessageAnswer::kYes);
  // Clearing makes stage 2 empty, but its row stays numbered.
  f.host.clickControl(w.pctRef);
  ASSERT_EQ(Shown(g), SolutionGrid{});

  // The moves still pass through it.
  f.host.clickControl(w.pct0);
  // Moves pass through the emptied stage, which still counts as made for moving.
  EXPECT_EQ(g.model.makeStage, 1);
  f.host.clickControl(w.pct1);
  EXPECT_EQ(g.model.makeStage, 2);
  f.host.clickControl(w.pct1);
  EXPECT_EQ(g.model.makeStage, 3);

  f.host.clickControl(w.pctEnd);
  ASSERT_EQ(f.host.messages.size(), 2u);
  // The second message is the gap warning for stage 52, and nothing is written.
  EXPECT_EQ(f.host.messages[1].text, " 52 面が作られていないよ？\r\r面に空きはつくらないでね！");
  EXPECT_TRUE(w.window.visible());
  ExpectSameFile(f.folder.read(kCustomPicturesFile), MadePicturesText(3));

  // Back to stage 2. A single painted cell then closes the gap.
  f.host.clickControl(w.pct0);
  ClickCell(f, kLeftButton, 6, 6);
  f.host.clickControl(w.pctEnd);
  EXPECT_EQ(f.host.messages.size(), 2u);
  EXPECT_FALSE(w.window.visible());
  ExpectSameFile(
      f.folder.read(kCustomPicturesFile),
      RecordText(MadePicture(1)) + RecordText(GridOf({{6, 6}})) + RecordText(MadePicture(3)));
}

TEST(SaveTest, EmptyingTheLastStagesDropsThemFromTheTable) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(55, 55));
  f.folder.write(kCustomPicturesFile, MadePicturesText(5));
  Game& g = OpenEditor(f);
  // Five made stages, so entry is at stage 6.
  ASSERT_EQ(g.model.makeStage, 6);
  // Each pass steps down one stage and clears it, emptying stages 5 and then 4.
  for (int k = 0; k < 2; ++k) {
    f.host.clickControl(g.frmMake.pct0);
    f.host.answers.push_back(MessageAnswer::kYes);
    f.host.clickControl(g.frmMake.pctRef);
  }
  ASSERT_EQ(g.model.makeStage, 4);
  f.host.clickControl(g.frmMake.pctEnd);
  EXPECT_FALSE(g.frmMake.window.visible());
  // Index 52 is the row of stage 53, the last one still holding a picture.
  EXPECT_EQ(g.model.lastStageRow, 52);
  ExpectSameFile(f.folder.read(kStageTableFile), StageTableText(53, 53));
  ExpectSameFile(f.folder.read(kCustomPicturesFile), MadePicturesText(3));
}

TEST(SaveTest, WhatIsDrawnWithTheMouseIsPlayedAsStage51) {
  GameFixture f;
  f.folder.write(kStageTableFile, UnlockedTable(0));
  Game& g = StartWithSheets(f);
  Window& title = g.frmOpen.window;
  // The Make button in the middle of the title window's client area row below Start.
  f.host.click(title, 120 + 42, 168 + 18);
  ASSERT_TRUE(g.frmMake.window.visible());
  // Pixels x 198, 210 and 222 fall in columns 0, 1 (18 / 12 = 1.5) and 2 (30 / 12 = 2.5) of row 0.
  Press(f, kLeftButton, 198, 126);
  Move(f, kLeftButton, 210, 126);
  Move(f, kLeftButton, 222, 126);
  Release(f, kLeftButton, 222, 126);
  f.host.clickControl(g.frmMake.pctEnd);
  ASSERT_TRUE(title.visible());

  f.host.clickControl(g.frmOpen.pctCStart);
  ASSERT_TRUE(g.frmAction.window.visible());
  EXPECT_EQ(g.model.playStage, 51);
  // After the editor, the start button plays the user picture set from stage 51.
  EXPECT_EQ(g.model.pictureSet, "PD2");
  EXPECT_EQ(g.model.customPictures[0], GridOf({{0, 0}, {0, 1}, {0, 2}}));
}

}  // namespace
}  // namespace moza
