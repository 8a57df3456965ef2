// A whole game on the real Qt host, in a temporary program folder. Mouse input and close
// requests go in through Qt's window-system layer, as a real pointer and a real close box do,
// so Qt's modality and double-click rules apply; message boxes are answered as they show.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/qt/qt_host.h"
#include "test_folder.h"

class QWidget;
class QWindow;

namespace moza {

// The real host, but for the program folder and the single-copy check, which the test owns.
class FolderQtHost : public QtHost {
 public:
  explicit FolderQtHost(std::string folder) : folder_(std::move(folder)) {}
  std::string programFolder() const override { return folder_; }
  bool anotherCopyRunning() override { return false; }

 private:
  std::string folder_;
};

// A message box as it showed.
struct SeenBox {
  QString title;
  QStringList lines;    // the text as it reads, line by line
  QStringList buttons;  // the labels, keyboard mnemonics taken out ("はい(&Y)" reads "はい")
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers every message box that shows, in the order they show: a box with one button takes
// it; a question takes the next of `answers` (a failure when none is left: then No).
class BoxAnswerer {
 public:
  BoxAnswerer();
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  std::deque<QMessageBox::StandardButton> answers;
  // Runs while a box is up, before it is answered.
  std::function<void(QMessageBox&)> whileShown;
  std::vector<SeenBox> seen;

 private:
  void answer(QMessageBox& box);
  QObject owner_;
};

struct QtGameFixture {
  // Writes the data files of a fresh start: 50 uncleared stages, 50 blank pictures, no boards.
  QtGameFixture();
  ~QtGameFixture();

  // Builds the game on the host and runs its start-up: the title window shows.
  Game& start();

  QWidget& widget(const Window& window) const;
  QWindow& handle(const Window& window) const;

  // Mouse input at client pixels of a window, through Qt's window-system layer.
  void press(const Window& window, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  void release(const Window& window, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  void click(const Window& window, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  void doubleClick(const Window& window, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  // A left click in the middle of a control.
  void clickControl(const Control& control);
  // A click on the cell (row, column) of a mode window's board.
  void clickCell(const Window& window, int row, int column,
                 Qt::MouseButton button = Qt::LeftButton);
  // The close box of a window, as the window manager reports it.
  void closeBox(const Window& window);
  // Moves a shown window as the window manager does when the player drags it.
  void moveByWindowManager(const Window& window, QPoint frameTopLeft);

  // Runs `script` once, as soon as the window shows: inside the modal loop of a dialog, or
  // while the test waits (see waitFor).
  void whenShown(const Window& window, std::function<void()> script);
  // Lets Qt run until `done` holds; false when it still does not after `timeoutMs`.
  bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000);

  TestFolder folder;
  FolderQtHost host{folder.path()};
  std::unique_ptr<Game> game;
  BoxAnswerer boxes;

 private:
  QObject scripts_;  // owns the timers of whenShown, so none outlives the test
};

// The label of a button as it reads: "はい(&Y)" and "&Yes" read "はい" and "Yes".
QString ReadLabel(QString text);

// The state of the cell (row, column) on the board of the stage shown in play.
Int16 ShownBoardCell(const Game& game, int row, int column);

// Where a window's frame stands off the centre of its screen, in pixels.
QPoint OffCentre(const QWidget& widget);

}  // namespace moza
