// The real host on Qt: where windows open, what a modal window or box keeps from the others,
// the close box, the timer and the double click, all through real Qt widgets and events.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "qt_game_fixture.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "title/startup.h"

namespace moza {
namespace {

// The middle of a control, in its window's client pixels.
QPoint Middle(const Control& control) {
  // Same centre rule as clickControl, needed here because press and release are sent apart; halves
  // round down.
  return QPoint(control.left() + control.width() / 2, control.top() + control.height() / 2);
}

// One pixel of slack each way covers the rounding when an odd frame size is halved.
bool Centred(const QWidget& widget) {
  const QPoint off = OffCentre(widget);
  return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
}

// The built-in pictures file with stage 1's picture a single filled cell at (row, column).
void OneCellFirstPicture(QtGameFixture& f, int row, int column) {
  // A 20 x 32 grid, all 0 but the one cell set to 1; the 49 uniform records after it make up the
  // 50 stages.
  int cells[20][32] = {};
  cells[row][column] = 1;
  f.folder.write(kBuiltinPicturesFile, GridRecordText(cells) + UniformRecordsText(49, 0));
}

// --- where windows open ---------------------------------------------------------------------

struct OpeningCase {
  const char* name;
  int clearedStages;  // make mode opens only once stage 50 is cleared
  Window& (*window)(Game&);
  const Control& (*opener)(Game&);
  // Leaves the window by its own button, the player's way.
  void (*leave)(QtGameFixture&);
};

const OpeningCase kOpenings[] = {
    {"play", 0, [](Game& g) -> Window& { return g.frmAction.window; },
     [](Game& g) -> const Control& { return g.frmOpen.pctCStart; },
     [](QtGameFixture& f) { f.clickControl(f.game->frmAction.pctEnd); }},
    {"make", 50, [](Game& g) -> Window& { return g.frmMake.window; },
     [](Game& g) -> const Control& { return g.frmOpen.pctCMake; },
     [](QtGameFixture& f) {
       // A user stage with a piece, so that End saves and leaves.
       f.clickCell(f.game->frmMake.window, 4, 4);
       f.clickControl(f.game->frmMake.pctEnd);
     }},
    {"options", 0, [](Game& g) -> Window& { return g.frmOption.window; },
     [](Game& g) -> const Control& { return g.frmOpen.pctCOption; },
     [](QtGameFixture& f) { f.clickControl(f.game->frmOption.pctOpOk); }},
    {"help", 0, [](Game& g) -> Window& { return g.frmHelp.window; },
     [](Game& g) -> const Control& { return g.frmOpen.pctCHelp; },
     [](QtGameFixture& f) { f.clickControl(f.game->frmHelp.pctHeOk); }},
};

// Each case gets a fresh fixture. The window opens and must come centred, is moved to (3, 5) by
// the window manager, and is left. Opened again, it must come centred once more, not at (3, 5).
TEST(WindowPlacementTest, EveryWindowButTheTitleOpensCentredWhereverItWasMoved) {
  const QPoint movedTo(3, 5);
  for (const OpeningCase& c : kOpenings) {
    SCOPED_TRACE(c.name);
    QtGameFixture f;
    f.folder.write(kStageTableFile, StageTableText(50, c.clearedStages));
    Game& game = f.start();
    Window& window = c.window(game);
    QWidget& widget = f.widget(window);
    int openings = 0;
    // One entry per opening; whileOpen is armed only twice, so openings is 0 or 1 whenever it
    // indexes.
    bool centred[2] = {false, false};
    bool moveTakenIn = false;
    QPoint movedPlace;
    // Run by whenShown's timer while the window is up, inside the modal loop for a dialog; it
    // always leaves the window at its end.
    auto whileOpen = [&] {
      // The first opening may take a moment to learn the window manager's frame.
      centred[openings] = f.waitFor([&] { return Centred(widget); }, 2000);
      if (openings == 0) {
        f.moveByWindowManager(window, movedTo);
        // Once the host has taken in the move, it has given up the window or asked it back.
        const WindowWidget& host = *f.host.widgetOf(window);
        moveTakenIn = f.waitFor([&] { return !host.placement().claimed(); }, 2000);
        // Read before leave, so movedPlace is where the frame stood once the host had taken the
        // move in.
        movedPlace = widget.frameGeometry().topLeft();
      }
      ++openings;
      c.leave(f);
    };

    // Armed anew for each opening, since the script stops its timer after one run.
    f.whenShown(window, whileOpen);
    f.clickControl(c.opener(game));
    // ASSERT: if the window never opened and closed, the second opening would check nothing.
    ASSERT_TRUE(f.waitFor([&] { return openings == 1 && !widget.isVisible(); }));
    EXPECT_TRUE(moveTakenIn) << "the player's move was not taken for the player's";
    EXPECT_EQ(movedPlace, movedTo);  // the move took and held

    f.whenShown(window, whileOpen);
    f.clickControl(c.opener(game));
    ASSERT_TRUE(f.waitFor([&] { return openings == 2 && !widget.isVisible(); }));
    EXPECT_TRUE(centred[0]) << "first opening";
    // The second opening must be centred although the window was last at (3, 5).
    EXPECT_TRUE(centred[1]) << "opening after the move, " << OffCentre(widget).x() << ", "
                            << OffCentre(widget).y() << " off centre";
  }
}

// The title window keeps the player's place: moved to (40, 30), it must still stand there after
// play hides and reshows it and after help opens over it.
TEST(WindowPlacementTest, TitleWindowStaysWhereThePlayerLeftIt) {
  QtGameFixture f;
  Game& game = f.start();
  QWidget& title = f.widget(game.frmOpen.window);
  // The first placement must settle before the move, or a late centring could undo it.
  ASSERT_TRUE(f.waitFor([&] { return Centred(title); }, 2000));
  const QPoint movedTo(40, 30);
  f.moveByWindowManager(game.frmOpen.window, movedTo);

  f.clickControl(game.frmOpen.pctCStart);
  ASSERT_TRUE(game.frmAction.window.visible());
  EXPECT_FALSE(title.isVisible());
  f.clickControl(game.frmAction.pctEnd);
  ASSERT_TRUE(title.isVisible());
  // The script clicks OK inside help's modal loop, so the click on the help button returns with
  // help closed.
  f.whenShown(game.frmHelp.window, [&] { f.clickControl(game.frmHelp.pctHeOk); });
  f.clickControl(game.frmOpen.pctCHelp);
  QTest::qWait(200);  // time enough for any late placement
  EXPECT_EQ(title.frameGeometry().topLeft(), movedTo);
}

// --- modal windows and boxes ----------------------------------------------------------------

TEST(ModalityTest, OpenDialogKeepsTheTitleWindowFromTakingInput) {
  struct Case {
    const char* name;
    Window& (*dialog)(Game&);
    const Control& (*opener)(Game&);
    const Control& (*ok)(Game&);
  };
  const Case cases[] = {
      {"options", [](Game& g) -> Window& { return g.frmOption.window; },
       [](Game& g) -> const Control& { return g.frmOpen.pctCOption; },
       [](Game& g) -> const Control& { return g.frmOption.pctOpOk; }},
      {"help", [](Game& g) -> Window& { return g.frmHelp.window; },
       [](Game& g) -> const Control& { return g.frmOpen.pctCHelp; },
       [](Game& g) -> const Control& { return g.frmHelp.pctHeOk; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtGameFixture f;
    Game& game = f.start();
    const Window& title = game.frmOpen.window;
    // Starts true, so a script that never ran also fails the check.
    bool playOpened = true;
    Surface startFace;
    // Press and release go apart so the button face between them can be caught; OK then ends the
    // dialog's modal loop and the opener's click returns.
    f.whenShown(c.dialog(game), [&] {
      f.press(title, Middle(game.frmOpen.pctCStart));
      startFace = game.frmOpen.pctCStart.image;  // a press that arrived shows the pressed face
      f.release(title, Middle(game.frmOpen.pctCStart));
      playOpened = game.frmAction.window.visible();
      f.clickControl(c.ok(game));
    });
    // The face before any press: equal faces show the blocked press never reached the button.
    const Surface upFace = game.frmOpen.pctCStart.image;
    f.clickControl(c.opener(game));
    EXPECT_FALSE(c.dialog(game).visible());
    EXPECT_FALSE(playOpened);
    EXPECT_EQ(startFace, upFace);
    // With the dialog gone the same click starts play.
    f.clickControl(game.frmOpen.pctCStart);
    EXPECT_TRUE(game.frmAction.window.visible());
  }
}

// While the restart question is up, a click on a cell and one on End must both be kept out by the
// box.
TEST(ModalityTest, MessageBoxKeepsTheWindowsBehindItFromTakingInput) {
  QtGameFixture f;
  Game& game = f.start();
  f.clickControl(game.frmOpen.pctCStart);
  const Window& play = game.frmAction.window;
  ASSERT_TRUE(play.visible());
  // -1 stays only if the script never ran.
  Int16 cellWhileAsked = -1;
  bool playShownWhileAsked = false;
  f.boxes.answers = {QMessageBox::No};
  f.boxes.whileShown = [&](QMessageBox&) {
    f.clickCell(play, 2, 3);
    cellWhileAsked = ShownBoardCell(game, 2, 3);
    f.clickControl(game.frmAction.pctEnd);
    playShownWhileAsked = play.visible();
  };
  f.clickControl(game.frmAction.pctRef);  // the restart question

  // Only the one box: the End click while it was up raised no other.
  ASSERT_EQ(f.boxes.seen.size(), 1u);
  EXPECT_EQ(f.boxes.seen[0].lines, QStringList{QStringLiteral("本当にいいの？")});
  EXPECT_EQ(cellWhileAsked, Empty);
  EXPECT_TRUE(playShownWhileAsked);
  // With the box answered the same click marks the cell.
  f.clickCell(play, 2, 3);
  EXPECT_EQ(ShownBoardCell(game, 2, 3), Piece);
}

// --- the close box --------------------------------------------------------------------------

TEST(CloseBoxTest, ModeWindowsRefuseTheCloseBoxWithTheirNotice) {
  struct Case {
    const char* name;
    int clearedStages;
    Window& (*window)(Game&);
    const Control& (*opener)(Game&);
  };
  const Case cases[] = {
      {"play", 0, [](Game& g) -> Window& { return g.frmAction.window; },
       [](Game& g) -> const Control& { return g.frmOpen.pctCStart; }},
      {"make", 50, [](Game& g) -> Window& { return g.frmMake.window; },
       [](Game& g) -> const Control& { return g.frmOpen.pctCMake; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtGameFixture f;
    f.folder.write(kStageTableFile, StageTableText(50, c.clearedStages));
    Game& game = f.start();
    f.clickControl(c.opener(game));
    const Window& window = c.window(game);
    ASSERT_TRUE(window.visible());

    // The close request goes to the QWindow. The answerer clicks the one-button warning it brings
    // up, and the mode window stays up and loaded with the title window still hidden.
    f.closeBox(window);
    ASSERT_EQ(f.boxes.seen.size(), 1u);
    EXPECT_EQ(f.boxes.seen[0].title, QString::fromUtf8(kNoticeTitle));
    EXPECT_EQ(f.boxes.seen[0].lines,
              QStringList{QStringLiteral("【 えんど 】 を クリック して終了してね！")});
    EXPECT_EQ(f.boxes.seen[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(window.visible());
    EXPECT_TRUE(window.loaded);
    EXPECT_TRUE(f.widget(window).isVisible());
    EXPECT_FALSE(game.frmOpen.window.visible());
  }
}

TEST(CloseBoxTest, HelpWindowClosesByItsCloseBoxAndTheTitleWindowTakesInputAgain) {
  QtGameFixture f;
  Game& game = f.start();
  // The close request is sent from inside help's modal loop.
  f.whenShown(game.frmHelp.window, [&] { f.closeBox(game.frmHelp.window); });
  f.clickControl(game.frmOpen.pctCHelp);
  // No notice for help: it unloads, and the title window takes input again.
  EXPECT_TRUE(f.boxes.seen.empty());
  EXPECT_FALSE(game.frmHelp.window.visible());
  EXPECT_FALSE(game.frmHelp.window.loaded);
  EXPECT_FALSE(f.widget(game.frmHelp.window).isVisible());
  EXPECT_TRUE(game.frmOpen.window.enabled());
  f.clickControl(game.frmOpen.pctCStart);
  EXPECT_TRUE(game.frmAction.window.visible());
}

// --- the timer ------------------------------------------------------------------------------

TEST(HostTimerTest, DrivesTheClearAnimationTickByTickAtItsInterval) {
  QtGameFixture f;
  // Stage 1's picture is the one cell (7, 9), so clicking that cell solves the stage.
  OneCellFirstPicture(f, 7, 9);
  Game& game = f.start();
  f.clickControl(game.frmOpen.pctCStart);
  FrmAction& w = game.frmAction;
  int ticks = 0;
  // The game's own handler is kept and wrapped, so ticks counts each call the host's timer makes.
  const std::function<void()> blink = w.tmrOk.onTimer;
  w.tmrOk.onTimer = [&] {
    ++ticks;
    blink();
  };

  // Started before the click, so elapsed covers every tick.
  QElapsedTimer clock;
  clock.start();
  f.clickCell(w.window, 7, 9);
  ASSERT_EQ(w.window.caption(), kPlayCaptionSolved);
  EXPECT_EQ(w.tmrOk.interval(), 150);
  EXPECT_EQ(ticks, 0);  // nothing ticks before the host's timer does

  // The animation ends by moving on to stage 2; the 20 s limit leaves room far beyond 22 x 150 ms.
  ASSERT_TRUE(f.waitFor([&] { return game.model.playStage == 2; }, 20000)) << ticks << " ticks";
  const qint64 elapsed = clock.elapsed();
  EXPECT_EQ(ticks, 22);
  // The bound is 20 intervals, 3000 ms, below the 3300 ms of 22, leaving slack for a timer that
  // fires a little early.
  EXPECT_GE(elapsed, 20 * 150) << "22 ticks of 150 ms came too fast";
  EXPECT_EQ(w.window.caption(), kPlayCaption);
  EXPECT_EQ(w.tmrOk.interval(), 0);
  EXPECT_TRUE(w.pctEnd.enabled());
  // 400 ms is more than two intervals: a live timer would have ticked again.
  QTest::qWait(400);
  EXPECT_EQ(ticks, 22);  // the timer stopped
}

// --- the double click -----------------------------------------------------------------------

TEST(DoubleClickTest, PlayBackgroundDoubleClickSwitchesTheGuideLineLength) {
  QtGameFixture f;
  Game& game = f.start();
  f.clickControl(game.frmOpen.pctCStart);
  const FrmAction& w = game.frmAction;
  // Below the board, where only the background lies.
  const QPoint background(10, kModeClientHeight - 10);
  // The point must hit only the background, so the double click goes to its handler.
  ASSERT_EQ(w.window.controlAt(10, kModeClientHeight - 10), &w.pctBack);
  ASSERT_EQ(w.window.caption(), kPlayCaptionLinesShort);

  f.doubleClick(w.window, background);
  EXPECT_EQ(w.window.caption(), kPlayCaptionLinesLong);
  // Long lines reach the canvas's last column; short ones stop at the column just left of the
  // grid.
  EXPECT_EQ(w.ALinX.x2, static_cast<float>(kCanvasWidth - 1));
  f.doubleClick(w.window, background);
  EXPECT_EQ(w.window.caption(), kPlayCaptionLinesShort);
  EXPECT_EQ(w.ALinX.x2, static_cast<float>(kGridLeft - 1));
}

TEST(DoubleClickTest, OnTheBoardTheSecondPressIsAnOrdinaryPress) {
  QtGameFixture f;
  Game& game = f.start();
  f.clickControl(game.frmOpen.pctCStart);
  const Window& play = game.frmAction.window;
  // Centre of cell (2, 3), by the same formula as clickCell.
  const QPoint cell(kBoardLayout.left + kGridLeft + kCell * 3 + kCell / 2,
                    kBoardLayout.top + kGridTop + kCell * 2 + kCell / 2);
  // Two right presses: a check mark, then a question mark.
  f.doubleClick(play, cell, Qt::RightButton);
  // A handler that swallowed the second press would leave the first mark, not Question.
  EXPECT_EQ(ShownBoardCell(game, 2, 3), Question);
}

}  // namespace
}  // namespace moza
