// The program: the real host on Qt, the game, and its start.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "assets/asset_pictures.h"
#include "game/game.h"
#include "platform/qt/early_frame_question.h"
#include "platform/qt/qt_host.h"
#include "title/startup.h"

namespace {

// The window icon, read like every other picture of the game.
QIcon WindowIcon() {
  const moza::Surface icon = moza::LoadAssetPicture(moza::AssetPicture::kIcon);
  const QImage image(reinterpret_cast<const uchar*>(icon.pixels().data()), icon.width(),
                     icon.height(), icon.width() * 4, QImage::Format_RGB32);
  return QIcon(QPixmap::fromImage(image.copy()));
}

}  // namespace

int main(int argc, char** argv) {
  // Before Qt starts, which takes a while: the window manager's answer comes meanwhile.
  const moza::EarlyFrameQuestion earlyQuestion;
  QApplication app(argc, argv);
  QApplication::setWindowIcon(WindowIcon());
  moza::QtHost host;
  moza::Game game(host);
  moza::Main(game);
  return QApplication::exec();
}
