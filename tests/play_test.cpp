// Entering and leaving play, marking cells and the solve check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "play/play_mode.h"
#include "render/board_canvas.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "surface_compare.h"

namespace moza {
namespace {

// Board pixel (x, y) of pctAction as a client pixel of the play window.
float ClientX(float x) {
  return x + static_cast<float>(kBoardLayout.left);
}
float ClientY(float y) {
  return y + static_cast<float>(kBoardLayout.top);
}

// Sends a full click, a press followed by a release at the same point, so the tests see whatever
// the play window does on either event. The coordinates are pixels of pctAction, moved into client
// pixels by the two helpers above.
void Press(GameFixture& f, std::int16_t button, float x, float y) {
  f.host.press(f.game->frmAction.window, button, ClientX(x), ClientY(y));
  f.host.release(f.game->frmAction.window, button, ClientX(x), ClientY(y));
}

// The first `stages` built-in pictures get the given cells filled, the rest stay blank.
void FillPicture(GameFixture& f, int stages, const std::vector<std::pair<int, int>>& filled) {
  // Each grid is 20 rows by 32 columns, and a 1 marks a filled cell. The same grid goes to each of
  // the first `stages` records, and every later record is a single blank one, so the built-in file
  // always holds 50 records.
  int cells[20][32] = {};
  for (const auto& [r, c] : filled)
    cells[r][c] = 1;
  std::string text;
  for (int k = 0; k < 50; ++k)
    text += k < stages ? GridRecordText(cells) : UniformRecordsText(1, 0);
  f.folder.write(kBuiltinPicturesFile, text);
}

TEST(EnterPlayTest, OpensTheCentredPlayWindowOnTheFirstUnclearedStage) {
  GameFixture f;
  // The table has 50 rows with 6 cleared, so entry is expected to pick stage 7, the first
  // uncleared one, from set PD.
  f.folder.write(kStageTableFile, StageTableText(50, 6));
  Game& game = f.start();
  std::vector<std::string> captions;
  f.host.clickControl(game.frmOpen.pctCStart);
  const FrmAction& w = game.frmAction;
  EXPECT_TRUE(w.window.visible());
  EXPECT_FALSE(game.frmOpen.window.visible());
  EXPECT_EQ(game.frmOpen.window.caption(), "モザリム Ver.2.01 - Present by Sorairo.Q");
  EXPECT_EQ(w.window.caption(), "モザリム - あくしょん - ★☆");
  EXPECT_EQ(w.window.scaleWidth(), 624);
  EXPECT_EQ(w.window.scaleHeight(), 444);
  EXPECT_EQ(game.model.playStage, 7);
  EXPECT_EQ(game.model.stageInSet, 7);
  EXPECT_EQ(game.model.pictureSet, "PD");

  struct Placed {
    const Control* control;
    Place place;
  };
  // Expected left, top, width and height of each control. pctBack and pctJB cover the whole 624 by
  // 444 client area, and the board sits at (24, 60).
  const Placed placed[] = {{&w.pctBack, {0, 0, 624, 444}},     {&w.pctJB, {0, 0, 624, 444}},
                           {&w.pctAction, {24, 60, 576, 360}}, {&w.pctRef, {36, 12, 84, 36}},
                           {&w.pct00, {138, 24, 48, 24}},      {&w.pct0, {198, 18, 60, 30}},
                           {&w.pctPage, {270, 12, 84, 36}},    {&w.pct1, {366, 18, 60, 30}},
                           {&w.pct11, {438, 24, 48, 24}},      {&w.pctEnd, {504, 12, 84, 36}}};
  for (const Placed& p : placed) {
    EXPECT_EQ(p.control->left(), p.place.left) << p.control->name();
    EXPECT_EQ(p.control->top(), p.place.top) << p.control->name();
    EXPECT_EQ(p.control->width(), p.place.width) << p.control->name();
    EXPECT_EQ(p.control->height(), p.place.height) << p.control->name();
  }
  EXPECT_EQ(w.pctBack.image, game.frmOpen.pctBack.get());
  // The page face is the seventh 84-pixel-wide tile of the title window's number strip, at offset
  // 6 * 84, matching stage 7.
  EXPECT_EQ(w.pctPage.image, Crop(game.frmOpen.pctPNo.get(), 6 * 84, 0, 84, 36));
  EXPECT_EQ(w.pct1.image, Crop(game.frmOpen.pctBot.get(), 0, 144, 60, 30));
  // The board on the screen is the canvas, but for the current-stage star over mark 7.
  const Surface& canvas = game.frmOpen.pctJob.get();
  // Only the parts away from mark 7 are compared for equality: the lower 240 rows and the right
  // 384 columns of the top band. The 12-pixel square at (90, 90) must differ because of the star,
  // while its right neighbour at (102, 90) must not.
  EXPECT_EQ(Crop(w.pctAction.image, 0, 120, 576, 240), Crop(canvas, 0, 120, 576, 240));
  EXPECT_EQ(Crop(w.pctAction.image, 192, 0, 384, 120), Crop(canvas, 192, 0, 384, 120));
  EXPECT_NE(Crop(w.pctAction.image, 90, 90, 12, 12), Crop(canvas, 90, 90, 12, 12));
  EXPECT_EQ(Crop(w.pctAction.image, 102, 90, 12, 12), Crop(canvas, 102, 90, 12, 12));
}

TEST(EnterPlayTest, WaitCaptionCarriesTheLoadingDotsAndTheTitleCaptionComesBackLast) {
  GameFixture f;
  f.folder.write(kBoardsFile, UniformRecordsText(40, 0));
  f.folder.write(kCustomPicturesFile, "");
  Game& game = f.start();
  // Captions recorded during start are dropped, so the list holds only what entry itself sets.
  f.host.captions.clear();
  EnterPlayMode(game);
  const std::string wait = "frmOpen: モザリム - 少し待ってね！";
  // Entry is expected to show the wait caption six times, each time with one more dot, and to
  // restore the title caption last.
  EXPECT_EQ(f.host.captions,
            (std::vector<std::string>{wait, wait + " ・", wait + " ・ ・", wait + " ・ ・ ・",
                                      wait + " ・ ・ ・ ・", wait + " ・ ・ ・ ・ ・",
                                      "frmOpen: モザリム Ver.2.01 - Present by Sorairo.Q"}));
}

TEST(EnterPlayTest, PictureSetFollowsTheStageAndTheUserPicturesFile) {
  struct Case {
    const char* name;
    int rows;
    int clearedRows;
    bool customFile;
    int playStage;
    int stageInSet;
    const char* set;
  };
  // Worked cases. With 10 of 53 rows cleared, stage 11 stays in PD whether or not the user file
  // exists. With 51 cleared and the file present, stage 52 becomes stage 2 of PD2. Without the
  // file, play stays at stage 50 of PD. With all 100 cleared and the file present, play lands on
  // stage 100, which is stage 50 of PD2.
  const Case cases[] = {
      {"built-in stage, file", 53, 10, true, 11, 11, "PD"},
      {"built-in stage, no file", 50, 10, false, 11, 11, "PD"},
      {"user stage, file", 53, 51, true, 52, 2, "PD2"},
      {"user stage, no file", 53, 51, false, 50, 50, "PD"},
      {"everything cleared", 50, 50, false, 50, 50, "PD"},
      {"all 100 cleared", 100, 100, true, 100, 50, "PD2"},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.folder.write(kStageTableFile, StageTableText(c.rows, c.clearedRows));
    if (c.customFile) f.folder.write(kCustomPicturesFile, UniformRecordsText(50, 1));
    Game& game = f.start();
    EnterPlayMode(game);
    EXPECT_EQ(game.model.playStage, c.playStage) << c.name;
    EXPECT_EQ(game.model.stageInSet, c.stageInSet) << c.name;
    EXPECT_EQ(game.model.pictureSet, c.set) << c.name;
    // The user file holds only 1s, so its first cell reads 1 exactly when the file was written,
    // and 0 when it is absent.
    EXPECT_EQ(game.model.customPictures[0][0][0], c.customFile ? 1 : 0) << c.name;
    EXPECT_TRUE(f.host.messages.empty()) << c.name;
  }
}

TEST(EnterPlayTest, OddStageTablesStillOpenARealStage) {
  // An empty table and one with 101 rows, all cleared, must both still open a stage numbered 1 to
  // 100.
  for (const std::string& table : {std::string(""), StageTableText(101, 101)}) {
    GameFixture f;
    f.folder.write(kStageTableFile, table);
    Game& game = f.start();
    EnterPlayMode(game);
    EXPECT_GE(game.model.playStage, 1);
    EXPECT_LE(game.model.playStage, 100);
    EXPECT_TRUE(game.frmAction.window.visible());
  }
}

TEST(LeavePlayTest, EndWritesStageTableThenBoardsAndShowsTheTitleWindow) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(50, 24));
  Game& game = f.start();
  f.host.clickControl(game.frmOpen.pctCStart);
  // Stage 25 is the one being played, at board index 24, and its first cell is set to Check so the
  // write can be traced.
  game.model.playerBoards[24][0][0] = Check;
  // Both files are removed first, so whatever is read back afterwards must have been written by
  // pressing the end control.
  f.folder.remove(kStageTableFile);
  f.folder.remove(kBoardsFile);
  f.host.clickControl(game.frmAction.pctEnd);
  EXPECT_EQ(f.folder.read(kStageTableFile), StageTableText(50, 24));
  const std::string boards = f.folder.read(kBoardsFile);
  // Expected content is 25 records of 661 three-byte lines each. The first line of record 25 must
  // be "2\r\n", which is the Check set above.
  EXPECT_EQ(boards.size(), 25u * 661 * 3);
  EXPECT_EQ(boards.substr(24 * 661 * 3, 3), "2\r\n");
  EXPECT_TRUE(game.frmOpen.window.visible());
  EXPECT_FALSE(game.frmAction.window.visible());
  EXPECT_TRUE(game.frmOpen.pctBigS(0).visible());
  EXPECT_FALSE(game.frmOpen.pctBigS(1).visible());
}

TEST(LeavePlayTest, ClosingThePlayWindowIsRefused) {
  GameFixture f;
  Game& game = f.start();
  EnterPlayMode(game);
  const std::string boards = f.folder.read(kBoardsFile);
  // requestClose returns false when the close is refused. It must raise exactly one exclamation
  // message and leave the boards file byte-for-byte as it was.
  EXPECT_FALSE(f.host.requestClose(game.frmAction.window));
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].style, MessageStyle::kExclamation);
  EXPECT_EQ(f.host.messages[0].title, "モザリム - ちゅうい");
  EXPECT_EQ(f.host.messages[0].text, "【 えんど 】 を クリック して終了してね！");
  EXPECT_TRUE(game.frmAction.window.visible());
  EXPECT_EQ(f.folder.read(kBoardsFile), boards);
}

TEST(LeavePlayTest, NextVisitStartsAtTheFirstUnclearedStageWithLinesAsLeft) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(50, 3));
  Game& game = f.start();
  EnterPlayMode(game);
  // Moving back one stage from 4 makes stage 3 current. Leaving and entering again returns to
  // stage 4, the first uncleared one.
  MovePlayStage(game, -1);
  EXPECT_EQ(game.model.playStage, 3);
  game.frmAction.window.setCaption("モザリム - あくしょん - ☆☆");
  LeavePlayMode(game);
  EnterPlayMode(game);
  EXPECT_EQ(game.model.playStage, 4);
  // Re-entry must not rewrite the caption set just before leaving, so the caption with no filled
  // star survives.
  EXPECT_EQ(game.frmAction.window.caption(), "モザリム - あくしょん - ☆☆");
}

struct MarkCase {
  std::int16_t button;
  Int16 before;
  Int16 after;
};

TEST(MarkCellTest, TransitionsAndWhatIsDrawn) {
  // Left press: a Piece becomes Empty, and every other state becomes Piece. Right press: a Check
  // becomes Question, and every other state becomes Check. Middle press changes nothing.
  const MarkCase cases[] = {
      {kLeftButton, Piece, Empty},         {kLeftButton, Empty, Piece},
      {kLeftButton, Check, Piece},         {kLeftButton, Question, Piece},
      {kRightButton, Check, Question},     {kRightButton, Empty, Check},
      {kRightButton, Piece, Check},        {kRightButton, Question, Check},
      {kMiddleButton, Question, Question},
  };
  for (const MarkCase& c : cases) {
    GameFixture f;
    FillPicture(f, 50, {{0, 0}});  // unsolved by any single mark on cell (5, 5)
    Game& game = f.start();
    game.model.playerBoards[0][5][5] = c.before;
    EnterPlayMode(game);
    // The press lands at board pixel (255, 183), which is inside the 12-pixel cell at row 5,
    // column 5. That cell occupies pixels 252 to 263 across and 180 to 191 down.
    Press(f, c.button, 192 + 5 * 12 + 3, 120 + 5 * 12 + 3);
    EXPECT_EQ(game.model.playerBoards[0][5][5], c.after) << c.button << " " << c.before;
    // What the canvas shows there is the cell's new state, and it reached the screen.
    GameFixture reference;
    // The reference game is built but not started. Drawing the new state onto its canvas gives the
    // pixels the played cell should show.
    Game& expected = reference.build();
    DrawBoardCell(expected, 5, 5, c.after);
    EXPECT_EQ(Crop(game.frmOpen.pctJob.get(), 252, 180, 12, 12),
              Crop(expected.frmOpen.pctJob.get(), 252, 180, 12, 12));
    EXPECT_EQ(Crop(game.frmAction.pctAction.image, 252, 180, 12, 12),
              Crop(game.frmOpen.pctJob.get(), 252, 180, 12, 12));
  }
}

TEST(MarkCellTest, OnlyPressesOnTheGridCountAndTheyFindTheirCell) {
  struct Case {
    float x, y;       // halves go to the even whole pixel
    int row, column;  // -1: nothing changes
  };
  // Worked cases, with the grid at (192, 120) and 12-pixel cells. (575, 359) gives 383 / 12 and
  // 239 / 12, truncated to column 31, row 19. 131.5 rounds to 132, which is row 1. 203.5 rounds to
  // 204, which is column 1. 119.5 rounds to 120, which is row 0. 191.5 rounds to 192, which is
  // column 0. Points at 191 or 119 fall just outside the grid.
  const Case cases[] = {{191, 200, -1, -1},  {300, 119, -1, -1},  {10, 10, -1, -1},
                        {192, 120, 0, 0},    {575, 359, 19, 31},  {203.4f, 131.5f, 1, 0},
                        {203.5f, 120, 0, 1}, {300, 119.5f, 0, 9}, {191.5f, 200, 6, 0}};
  for (const Case& c : cases) {
    GameFixture f;
    // Filling cell (10, 10) keeps a single press from solving the picture, so the count below sees
    // only the press itself.
    FillPicture(f, 50, {{10, 10}});
    Game& game = f.start();
    EnterPlayMode(game);
    Press(f, kLeftButton, c.x, c.y);
    int pieces = 0;
    for (int r = 0; r < 20; ++r) {
      for (int col = 0; col < 32; ++col)
        pieces += game.model.playerBoards[0][r][col] == Piece;
    }
    if (c.row < 0) {
      EXPECT_EQ(pieces, 0) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(pieces, 1) << c.x << "," << c.y;
      EXPECT_EQ(game.model.playerBoards[0][c.row][c.column], Piece) << c.x << "," << c.y;
    }
  }
}

TEST(MarkCellTest, ClearedStageTakesNoMarksAndNothingIsDrawn) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(50, 50));
  Game& game = f.start();
  EnterPlayMode(game);
  ASSERT_EQ(game.model.playStage, 50);
  // The refresh log is cleared after entry, so any later entry in it would come from the presses.
  f.host.refreshed.clear();
  const Surface canvas = game.frmOpen.pctJob.get();
  for (std::int16_t button : {kLeftButton, kRightButton, kMiddleButton}) {
    Press(f, button, 300, 200);
    Press(f, button, 50, 50);
  }
  // Stage 50 is held at board index 49, and it must stay all-zero after every button has been
  // pressed on and off the grid.
  EXPECT_EQ(game.model.playerBoards[49], BoardGrid{});
  EXPECT_EQ(game.frmOpen.pctJob.get(), canvas);
  EXPECT_TRUE(f.host.refreshed.empty());
}

TEST(MarkCellTest, MiddlePressChangesNothingButPresentsTheCanvas) {
  GameFixture f;
  FillPicture(f, 50, {{0, 0}});
  Game& game = f.start();
  EnterPlayMode(game);
  // Right after entry the screen still differs from the canvas by the current-stage star. A middle
  // press must copy the canvas over it, and must not solve the picture, since cell (0, 0) is
  // filled.
  EXPECT_NE(game.frmAction.pctAction.image, game.frmOpen.pctJob.get());  // the current-stage star
  Press(f, kMiddleButton, 300, 200);
  EXPECT_EQ(game.frmAction.pctAction.image, game.frmOpen.pctJob.get());
  EXPECT_EQ(game.model.solvedFlag, 0);
}

TEST(CheckSolvedTest, PiecesMustStandExactlyOnTheFilledCells) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pieces;
    std::vector<std::pair<int, int>> checks;
    Int16 spareBoard;
    bool solved;
  };
  // Both pictures fill only (0, 0) and (19, 31). Checks on blank cells still count as solved, but
  // a check on a filled cell does not. Index 32 of row 7 is compared as well, so a 1 there against
  // the picture fails.
  const Case cases[] = {
      {"exact", {{0, 0}, {19, 31}}, {}, 0, true},
      {"marks on blanks do not count", {{0, 0}, {19, 31}}, {{5, 5}, {6, 6}}, 0, true},
      {"a mark on a filled cell", {{0, 0}}, {{19, 31}}, 0, false},
      {"a piece too many", {{0, 0}, {19, 31}, {3, 3}}, {}, 0, false},
      {"spare column disagrees", {{0, 0}, {19, 31}}, {}, 1, false},
  };
  for (const Case& c : cases) {
    GameFixture f;
    FillPicture(f, 50, {{0, 0}, {19, 31}});
    Game& game = f.start();
    EnterPlayMode(game);
    BoardGrid& board = game.model.playerBoards[0];
    for (const auto& [r, col] : c.pieces)
      board[r][col] = Piece;
    for (const auto& [r, col] : c.checks)
      board[r][col] = Check;
    board[7][32] = c.spareBoard;
    // The flag is reset before the check, so the value read afterwards is what CheckSolved itself
    // set.
    game.model.solvedFlag = 0;
    CheckSolved(game);
    EXPECT_EQ(game.model.solvedFlag, c.solved ? 1 : 0) << c.name;
  }
}

TEST(CheckSolvedTest, UserStagesAreCheckedAgainstTheUserPictures) {
  GameFixture f;
  // All 50 built-in rows are cleared and row 51 is left uncleared, so play opens user stage 51.
  // Its board is index 50.
  f.folder.write(kStageTableFile, StageTableText(50, 50) + "51,0\r\n");
  f.folder.write(kCustomPicturesFile, UniformRecordsText(1, 1));
  Game& game = f.start();
  EnterPlayMode(game);
  ASSERT_EQ(game.model.playStage, 51);
  // The user picture is all 1s, so only a board of Pieces in all 640 cells can match it.
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 32; ++c)
      game.model.playerBoards[50][r][c] = Piece;
  }
  CheckSolved(game);
  EXPECT_EQ(game.model.solvedFlag, 1);
}

TEST(SolveTest, SolvingPressFreezesTheButtonsTakesASnapshotAndStartsTheTimer) {
  GameFixture f;
  FillPicture(f, 50, {{2, 3}});
  Game& game = f.start();
  EnterPlayMode(game);
  FrmAction& w = game.frmAction;
  // The click lands on row 2, column 3 at board pixel (228, 144). That is the only filled cell, so
  // this single press solves the picture.
  Press(f, kLeftButton, 192 + 3 * 12, 120 + 2 * 12);
  EXPECT_EQ(game.model.solvedFlag, 1);
  EXPECT_EQ(w.window.caption(), "モザリム - ★☆★ 合格！ ★☆★");
  for (const Control* b : {&w.pctRef, &w.pct00, &w.pct0, &w.pct1, &w.pct11, &w.pctEnd}) {
    EXPECT_FALSE(b->enabled()) << b->name();
  }
  EXPECT_TRUE(w.pctAction.enabled());
  EXPECT_EQ(w.tmrOk.interval(), 150);
  // The top-left 576 by 360 of pctJB holds the snapshot of the canvas taken at the moment of
  // solving.
  EXPECT_EQ(Crop(w.pctJB.image, 0, 0, 576, 360), game.frmOpen.pctJob.get());
  EXPECT_EQ(w.pctAction.image, game.frmOpen.pctJob.get());
  // A disabled button takes no press: its face stays up and nothing moves.
  const Surface face = w.pct1.image;
  // pct1 is disabled while solved. The click must leave its face and the stage unchanged.
  f.host.clickControl(w.pct1);
  EXPECT_EQ(w.pct1.image, face);
  EXPECT_EQ(game.model.playStage, 1);
}

TEST(SolveTest, EmptyPictureIsSolvedByTheFirstRightOrMiddlePress) {
  for (std::int16_t button : {kRightButton, kMiddleButton}) {
    GameFixture f;
    Game& game = f.start();
    EnterPlayMode(game);
    // No picture file is written, so the picture has no filled cells. The first left press adds a
    // Piece, and the board no longer matches.
    Press(f, kLeftButton, 300, 200);
    EXPECT_EQ(game.model.solvedFlag, 0);
    Press(f, kLeftButton, 300, 200);  // the piece goes again
    EXPECT_EQ(game.model.solvedFlag, 1) << "solved once the board is empty";
    game.model.solvedFlag = 0;
    // The flag and timer interval are reset, so only the next press can set the flag again. A
    // right press adds a Check, and a middle press changes nothing. Neither puts a Piece on the
    // blank picture, so either one must solve it again.
    game.frmAction.tmrOk.setInterval(0);
    Press(f, button, 400, 300);
    EXPECT_EQ(game.model.solvedFlag, 1) << button;
  }
}

}  // namespace
}  // namespace moza
