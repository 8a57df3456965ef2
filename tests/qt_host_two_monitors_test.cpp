// The real host on a desk of two 1280 x 1024 monitors side by side, the primary the right one (at
// x = 1280): every window opens centred on the monitor the player is on, a window the player puts
// on the other monitor stays there, and a monitor that goes takes no window with it.
#include <gtest/gtest.h>

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "qt_game_fixture.h"
#include "store/data_file.h"

namespace moza {
namespace {

const QRect kRightMonitor(1280, 0, 1280, 1024);
const QRect kLeftMonitor(0, 0, 1280, 1024);
// On the left monitor, wholly, and off its centre.
const QPoint kOnTheLeft(100, 150);

bool CentredOn(const QWidget& widget, const QRect& monitor) {
  const QPoint off = widget.frameGeometry().center() - monitor.center();
  return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
}

std::string Where(const QWidget& widget) {
  const QRect frame = widget.frameGeometry();
  return "the frame stands at " + std::to_string(frame.x()) + ", " + std::to_string(frame.y()) +
         ", " + std::to_string(frame.width()) + " x " + std::to_string(frame.height());
}

// The offscreen platform's monitors, changed through its own configuration while the test runs,
// and as the test found them again afterwards.
class DeskChange {
 public:
  DeskChange() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    get_ = reinterpret_cast<Get>(native->nativeResourceForIntegration("configuration"));
    set_ = reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration"));
    if (get_ != nullptr) before_ = get_(native);
  }
  // The offscreen platform takes the first monitor it adds for the primary, and adds them in the
  // order of their names: the monitors come back, and then the others go and come again, so that
  // the primary is again the one it was.
  ~DeskChange() {
    if (!works()) return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    set_(before_, native);
    QJsonObject primaryOnly = before_;
    primaryOnly[QStringLiteral("screens")] = QJsonArray{FirstByName(before_)};
    set_(primaryOnly, native);
    set_(before_, native);
  }
  DeskChange(const DeskChange&) = delete;
  DeskChange& operator=(const DeskChange&) = delete;

  static QJsonValue FirstByName(const QJsonObject& configuration) {
    QJsonValue first;
    for (const QJsonValue screen : configuration[QStringLiteral("screens")].toArray()) {
      if (!first.isObject() ||
          screen[QStringLiteral("name")].toString() < first[QStringLiteral("name")].toString()) {
        first = screen;
      }
    }
    return first;
  }

  bool works() const { return get_ != nullptr && set_ != nullptr; }
  // Unplugs the monitor named `name`: the others stay as they are.
  void unplug(const QString& name) {
    QJsonObject now = get_(QGuiApplication::platformNativeInterface());
    QJsonArray left;
    for (const QJsonValue screen : now[QStringLiteral("screens")].toArray()) {
      if (screen[QStringLiteral("name")].toString() != name) left.append(screen);
    }
    now[QStringLiteral("screens")] = left;
    set_(now, QGuiApplication::platformNativeInterface());
  }

 private:
  using Get = QJsonObject (*)(QPlatformNativeInterface*);
  using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);
  Get get_ = nullptr;
  Set set_ = nullptr;
  QJsonObject before_;
};

struct Opening {
  const char* name;
  Window& (*window)(Game&);
  const Control& (*opener)(Game&);
  void (*leave)(QtGameFixture&);
};

const Opening kOpenings[] = {
    {"play", [](Game& g) -> Window& { return g.frmAction.window; },
     [](Game& g) -> const Control& { return g.frmOpen.pctCStart; },
     [](QtGameFixture& f) { f.clickControl(f.game->frmAction.pctEnd); }},
    // Make mode opens once stage 50 is cleared; End saves and leaves with a piece on the stage.
    {"make", [](Game& g) -> Window& { return g.frmMake.window; },
     [](Game& g) -> const Control& { return g.frmOpen.pctCMake; },
     [](QtGameFixture& f) {
       f.clickCell(f.game->frmMake.window, 4, 4);
       f.clickControl(f.game->frmMake.pctEnd);
     }},
    {"options", [](Game& g) -> Window& { return g.frmOption.window; },
     [](Game& g) -> const Control& { return g.frmOpen.pctCOption; },
     [](QtGameFixture& f) { f.clickControl(f.game->frmOption.pctOpOk); }},
    {"help", [](Game& g) -> Window& { return g.frmHelp.window; },
     [](Game& g) -> const Control& { return g.frmOpen.pctCHelp; },
     [](QtGameFixture& f) { f.clickControl(f.game->frmHelp.pctHeOk); }},
};

// Opens the window of `opening`, sees whether it comes centred on `monitor`, and leaves it; fails
// when the window does not open and close.
void ExpectOpensCentredOn(QtGameFixture& f, const Opening& opening, const QRect& monitor) {
  SCOPED_TRACE(opening.name);
  Game& game = *f.game;
  const QWidget& widget = f.widget(opening.window(game));
  bool shown = false;
  bool centred = false;
  std::string seen;
  f.whenShown(opening.window(game), [&] {
    centred = f.waitFor([&] { return CentredOn(widget, monitor); }, 2000);
    seen = Where(widget);
    shown = true;
    opening.leave(f);
  });
  f.clickControl(opening.opener(game));
  ASSERT_TRUE(f.waitFor([&] { return shown && !widget.isVisible(); }));
  EXPECT_TRUE(centred) << seen;
}

TEST(TwoMonitorsTest, TheDeskIsTwoMonitorsThePrimaryOnTheRight) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), kRightMonitor);
  {
    DeskChange desk;
    ASSERT_TRUE(desk.works());
    desk.unplug(QStringLiteral("main"));
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), kLeftMonitor);
  }
  // As it was, for the tests after.
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), kRightMonitor);
}

// A fresh start with every stage cleared, so that make mode opens too.
struct ClearedGame : QtGameFixture {
  ClearedGame() { folder.write(kStageTableFile, StageTableText(50, 50)); }
};

TEST(TwoMonitorsTest, EveryWindowOpensCentredOnThePrimary) {
  ClearedGame f;
  Game& game = f.start();
  const QWidget& title = f.widget(game.frmOpen.window);
  EXPECT_TRUE(f.waitFor([&] { return CentredOn(title, kRightMonitor); }, 2000)) << Where(title);
  for (const Opening& opening : kOpenings)
    ExpectOpensCentredOn(f, opening, kRightMonitor);
  EXPECT_TRUE(CentredOn(title, kRightMonitor)) << Where(title);
}

TEST(TwoMonitorsTest, TitleMovedToTheOtherMonitorStaysAndTheOthersOpenCentredThere) {
  ClearedGame f;
  Game& game = f.start();
  const QWidget& title = f.widget(game.frmOpen.window);
  ASSERT_TRUE(f.waitFor([&] { return CentredOn(title, kRightMonitor); }, 2000)) << Where(title);
  f.moveByWindowManager(game.frmOpen.window, kOnTheLeft);
  ASSERT_TRUE(f.waitFor(
      [&] { return !f.host.widgetOf(game.frmOpen.window)->placement().claimed(); }, 2000));
  for (const Opening& opening : kOpenings) {
    ExpectOpensCentredOn(f, opening, kLeftMonitor);
    ASSERT_TRUE(f.waitFor([&] { return title.isVisible(); }));
    QTest::qWait(200);  // time enough for any late placement
    EXPECT_EQ(title.frameGeometry().topLeft(), kOnTheLeft) << "after " << opening.name;
  }
}

TEST(TwoMonitorsTest, AMonitorThatGoesLeavesItsWindowsOnTheOneLeft) {
  struct Case {
    const char* name;
    bool moveTitleLeft;             // the player puts the title window on the left monitor first
    bool playOpen;                  // play shows when the monitor goes
    const char* unplugged;          // the monitor that goes
    bool (*where)(const QWidget&);  // where the window on it comes back
  };
  const Case cases[] = {
      // Never moved: centred on what is left, the left monitor, now the primary.
      {"the title window, never moved, its monitor the primary", false, false, "main",
       [](const QWidget& w) { return CentredOn(w, kLeftMonitor); }},
      // Moved: pulled just inside the one left, from its left edge, at the height it was.
      {"the title window, moved to the other monitor", true, false, "side",
       [](const QWidget& w) {
         return w.frameGeometry().topLeft() == QPoint(kRightMonitor.left(), kOnTheLeft.y());
       }},
      {"play, opened on the other monitor", true, true, "side",
       [](const QWidget& w) { return CentredOn(w, kRightMonitor); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeskChange desk;
    ASSERT_TRUE(desk.works()) << "the offscreen platform takes no new configuration";
    QtGameFixture f;
    Game& game = f.start();
    const QWidget& title = f.widget(game.frmOpen.window);
    ASSERT_TRUE(f.waitFor([&] { return CentredOn(title, kRightMonitor); }, 2000)) << Where(title);
    if (c.moveTitleLeft) f.moveByWindowManager(game.frmOpen.window, kOnTheLeft);
    const QWidget* onIt = &title;
    if (c.playOpen) {
      f.clickControl(game.frmOpen.pctCStart);
      onIt = &f.widget(game.frmAction.window);
      ASSERT_TRUE(f.waitFor([&] { return CentredOn(*onIt, kLeftMonitor); }, 2000)) << Where(*onIt);
    }
    desk.unplug(QString::fromLatin1(c.unplugged));
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_TRUE(f.waitFor([&] { return c.where(*onIt); }, 2000)) << Where(*onIt);
    if (c.playOpen) {
      f.clickControl(game.frmAction.pctEnd);
      ASSERT_TRUE(f.waitFor([&] { return title.isVisible(); }));
      // Moved by the player, the title window comes back on the monitor left, just inside.
      EXPECT_TRUE(f.waitFor(
          [&] { return title.frameGeometry().topLeft() == QPoint(kRightMonitor.left(), 150); },
          2000))
          << Where(title);
    }
  }
}

}  // namespace
}  // namespace moza
