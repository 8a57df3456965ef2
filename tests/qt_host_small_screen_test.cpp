// The real host on a screen smaller than the play and help windows (640 x 400): every window shows
// its frame's top-left, so its title bar, on the screen, and a window that fits lies wholly on it,
// centred.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "qt_game_fixture.h"

namespace moza {
namespace {

TEST(SmallScreenTest, EveryTitleBarIsOnTheScreen) {
  struct Case {
    const char* name;
    Window& (*window)(Game&);
    const Control& (*opener)(Game&);
    bool fits;  // the whole frame fits on the screen
  };
  const Case cases[] = {
      {"play", [](Game& g) -> Window& { return g.frmAction.window; },
       [](Game& g) -> const Control& { return g.frmOpen.pctCStart; }, false},
      {"options", [](Game& g) -> Window& { return g.frmOption.window; },
       [](Game& g) -> const Control& { return g.frmOpen.pctCOption; }, true},
      {"help", [](Game& g) -> Window& { return g.frmHelp.window; },
       [](Game& g) -> const Control& { return g.frmOpen.pctCHelp; }, false},
  };
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(640, 400));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtGameFixture f;
    Game& game = f.start();
    const QWidget& title = f.widget(game.frmOpen.window);
    EXPECT_TRUE(f.waitFor([&] { return screen.contains(title.frameGeometry()); }, 2000))
        << "the title window fits, and lies wholly on the screen";
    // Centred across as ever; centred down as well where it fits, else at the screen's top.
    const auto placed = [&](const QRect& frame) {
      const bool across = std::abs(frame.center().x() - screen.center().x()) <= 1;
      if (c.fits) {
        return across && screen.contains(frame) &&
               std::abs(frame.center().y() - screen.center().y()) <= 1;
      }
      return across && frame.top() == screen.top();
    };
    bool shown = false;
    bool wherePlaced = false;
    QRect seen;
    f.whenShown(c.window(game), [&] {
      const QWidget& widget = f.widget(c.window(game));
      wherePlaced = f.waitFor([&] { return placed(widget.frameGeometry()); }, 2000);
      seen = widget.frameGeometry();
      shown = true;
      c.window(game).setVisible(false);
    });
    f.clickControl(c.opener(game));
    ASSERT_TRUE(f.waitFor([&] { return shown; }));
    EXPECT_TRUE(wherePlaced) << "the frame stands at " << seen.x() << ", " << seen.y() << ", "
                             << seen.width() << " x " << seen.height();
  }
}

}  // namespace
}  // namespace moza
