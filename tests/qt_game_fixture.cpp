/*
 * Runs a whole game on the Qt host for tests. The fixture writes a fresh program folder, and start
 * builds the game and runs its start-up. The input helpers find each window's widget and QWindow
 * through the host, then send mouse events and close requests to that QWindow. BoxAnswerer polls
 * every few milliseconds for a visible modal message box, records it, runs whileShown, then clicks
 * a button. whenShown polls the same way to run a script once a window shows, so the script also
 * runs inside a dialog's modal loop; each timer belongs to a QObject member and goes with it.
 */
#include "qt_game_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "render/geometry.h"
#include "store/data_file.h"
#include "title/startup.h"

namespace moza {

namespace {

// Interval of every polling timer here, so boxes and windows are acted on within a few
// milliseconds of showing.
constexpr int kPollMs = 5;

// Splits at U+2028 as well as at newlines, so a break the document keeps as a line separator still
// starts a new line.
QStringList LinesOf(const QMessageBox& box) {
  QTextDocument document;
  if (box.textFormat() == Qt::PlainText) {
    document.setPlainText(box.text());
  } else {
    document.setHtml(box.text());
  }
  return document.toPlainText().split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
}

}  // namespace

// The parenthesised mnemonic goes first, whole: taking out '&' first would leave "(Y)" behind.
QString ReadLabel(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  return text.remove(QLatin1Char('&'));
}

// playStage counts from 1, so stage 1 reads playerBoards[0]; it must be at least 1 while play
// shows.
Int16 ShownBoardCell(const Game& game, int row, int column) {
  const Model& m = game.model;
  return m.playerBoards[static_cast<std::size_t>(m.playStage - 1)][static_cast<std::size_t>(row)]
                       [static_cast<std::size_t>(column)];
}

QPoint OffCentre(const QWidget& widget) {
  return widget.frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
}

// The timer is a child of owner_, so destroying the answerer deletes it before a tick can reach a
// dead this.
BoxAnswerer::BoxAnswerer() {
  auto* poll = new QTimer(&owner_);
  QObject::connect(poll, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr && box->isVisible()) answer(*box);
  });
  poll->start(kPollMs);
}

BoxAnswerer::~BoxAnswerer() = default;

// Records the box first, so seen lists every box in the order shown. One-button boxes leave
// answers untouched. An empty queue, or a queued button the box lacks, fails the test but still
// clicks a button, so the box closes and its modal loop ends.
void BoxAnswerer::answer(QMessageBox& box) {
  SeenBox shown{box.windowTitle(), LinesOf(box), {}, box.icon()};
  for (QAbstractButton* button : box.buttons())
    shown.buttons.append(ReadLabel(button->text()));
  seen.push_back(shown);
  if (whileShown) whileShown(box);
  if (box.buttons().size() == 1) {
    box.buttons().front()->click();
    return;
  }
  QMessageBox::StandardButton choice = QMessageBox::No;
  if (answers.empty()) {
    ADD_FAILURE() << "no answer queued for " << shown.lines.join(QLatin1Char('/')).toStdString();
  } else {
    choice = answers.front();
    answers.pop_front();
  }
  QAbstractButton* button = box.button(choice);
  if (button == nullptr) {
    ADD_FAILURE() << "the box has no such button";
    button = box.buttons().front();
  }
  button->click();
}

// host is built from folder.path(), which is ready because folder is declared before host; tests
// may overwrite these files before start().
QtGameFixture::QtGameFixture() {
  folder.write(kStageTableFile, StageTableText(50, 0));
  folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 0));
  folder.write(kBoardsFile, "");
}

QtGameFixture::~QtGameFixture() = default;

Game& QtGameFixture::start() {
  game = std::make_unique<Game>(host);
  Main(*game);
  return *game;
}

QWidget& QtGameFixture::widget(const Window& window) const {
  WindowWidget* shown = host.widgetOf(window);
  if (shown == nullptr) throw std::logic_error("window not attached: " + window.name());
  return *shown;
}

QWindow& QtGameFixture::handle(const Window& window) const {
  QWindow* handle = widget(window).windowHandle();
  if (handle == nullptr) throw std::logic_error("window never shown: " + window.name());
  return *handle;
}

// Events go to the QWindow with no modifiers, so they pass through Qt's window-system layer, where
// modal blocking and double-click timing apply.
void QtGameFixture::press(const Window& window, QPoint at, Qt::MouseButton button) {
  QTest::mousePress(&handle(window), button, {}, at);
}

void QtGameFixture::release(const Window& window, QPoint at, Qt::MouseButton button) {
  QTest::mouseRelease(&handle(window), button, {}, at);
}

void QtGameFixture::click(const Window& window, QPoint at, Qt::MouseButton button) {
  QTest::mouseClick(&handle(window), button, {}, at);
}

void QtGameFixture::doubleClick(const Window& window, QPoint at, Qt::MouseButton button) {
  QTest::mouseDClick(&handle(window), button, {}, at);
}

void QtGameFixture::clickControl(const Control& control) {
  click(control.owner(),
        QPoint(control.left() + control.width() / 2, control.top() + control.height() / 2));
}

void QtGameFixture::clickCell(const Window& window, int row, int column, Qt::MouseButton button) {
  click(window,
        QPoint(kBoardLayout.left + kGridLeft + kCell * column + kCell / 2,
               kBoardLayout.top + kGridTop + kCell * row + kCell / 2),
        button);
}

void QtGameFixture::closeBox(const Window& window) {
  // QWindow::close goes through the platform window to Qt's window-system layer, the road a
  // close request of the window manager takes.
  handle(window).close();
}

void QtGameFixture::moveByWindowManager(const Window& window, QPoint frameTopLeft) {
  handle(window).setFramePosition(frameTopLeft);
  QCoreApplication::processEvents();
}

// The timer stops before the script runs and stays under scripts_ until the fixture goes; window
// is captured by reference, so it must outlive the fixture.
void QtGameFixture::whenShown(const Window& window, std::function<void()> script) {
  auto* poll = new QTimer(&scripts_);
  QObject::connect(poll, &QTimer::timeout, [this, poll, &window, script] {
    if (!widget(window).isVisible()) return;
    poll->stop();
    script();
  });
  poll->start(kPollMs);
}

bool QtGameFixture::waitFor(const std::function<bool()>& done, int timeoutMs) {
  return QTest::qWaitFor(done, timeoutMs);
}

}  // namespace moza
