// draw_art OUTDIR: draws every picture of the game and writes them as PNG files into OUTDIR.
// It is run by hand when the art changes; its output is kept under assets/art/.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "sheets.h"

namespace {

struct Picture {
  const char* fileName;
  QImage (*draw)();
  int width;
  int height;
};

// Every picture with the size the game copies it by.
constexpr Picture kPictures[] = {
    {"faces.png", art::drawFaces, 168, 396},
    {"title.png", art::drawTitle, 324, 276},
    {"medal.png", art::drawMedal, 50, 50},
    {"icon.png", art::drawIcon, 32, 32},
    {"tiles.png", art::drawTiles, 120, 84},
    {"corner.png", art::drawCorner, 192, 120},
    {"plates.png", art::drawPlates, 840, 360},
    {"mode_back.png", art::drawModeBack, 624, 444},
    {"dialog_faces.png", art::drawDialogFaces, 352, 102},
    {"option_back.png", art::drawOptionBack, 200, 150},
    {"help_page.png", art::drawHelpPage, 624, 444},
};

}  // namespace

int main(int argc, char** argv) {
  // The lettering needs a font database, and so a GUI application, but never a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_art OUTDIR\n");
    return 2;
  }
  const QDir outDir(QString::fromLocal8Bit(argv[1]));
  if (!outDir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "draw_art: cannot make %s\n", argv[1]);
    return 1;
  }
  int status = 0;
  for (const Picture& picture : kPictures) {
    // Plain 24-bit colour, no alpha and no colour profile: the game reads the colours as drawn.
    const QImage image = picture.draw().convertToFormat(QImage::Format_RGB32);
    if (image.width() != picture.width || image.height() != picture.height) {
      std::fprintf(stderr, "draw_art: %s came out %dx%d\n", picture.fileName, image.width(),
                   image.height());
      status = 1;
      continue;
    }
    const QString path = outDir.filePath(QString::fromLatin1(picture.fileName));
    if (!image.save(path, "PNG")) {
      std::fprintf(stderr, "draw_art: cannot write %s\n", qPrintable(path));
      status = 1;
    }
  }
  return status;
}
