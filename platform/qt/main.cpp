// The program: the real host on Qt, the game, and its start.
#include <QApplication>
#include <QIcon>

#include "game/game.h"
#include "platform/qt/qt_host.h"
#include "title/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/icon.png")));
  moza::QtHost host;
  moza::Game game(host);
  moza::Main(game);
  return QApplication::exec();
}
