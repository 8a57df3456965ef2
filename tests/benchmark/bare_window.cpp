// The yardstick of the start-up benchmark: about the least a Qt Widgets program can do to show
// one window the size of a mode window with one picture painted on it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "render/geometry.h"

namespace {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(const QImage& picture) : picture_(picture) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

// A picture made in memory, so that no file or image format stands between start and window.
QImage Picture(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
  }
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PictureWidget window(Picture(moza::kModeClientWidth, moza::kModeClientHeight));
  window.setWindowTitle(QStringLiteral("bare window"));
  window.setFixedSize(moza::kModeClientWidth, moza::kModeClientHeight);
  window.show();
  return QApplication::exec();
}
