// The main of the tests of the real host: Qt's offscreen platform with the screen and window
// frames of the file MOZA_QT_SCREEN, whatever display there is, and a system language that is
// not Japanese. A program built with MOZA_SCREEN_SCALE runs on a screen that scales by that
// factor.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The offscreen platform warns at every raise and size hint that it cannot pass on: noise here.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string platform = std::string("offscreen:configfile=") + MOZA_QT_SCREEN;
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("LANGUAGE", "en", 1);
#ifdef MOZA_SCREEN_SCALE
  setenv("QT_SCALE_FACTOR", MOZA_SCREEN_SCALE, 1);
#endif
  qInstallMessageHandler(QuietOffscreenWarnings);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
