// The message boxes of the real host: Japanese buttons whatever the system language, and every
// line of a message on one line of its own on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <string>

#include "dialogs/help_dialog.h"
#include "dialogs/options_dialog.h"
#include "make/make_mode.h"
#include "play/play_mode.h"
#include "qt_game_fixture.h"
#include "store/data_file.h"
#include "title/startup.h"

namespace moza {
namespace {

// Lines are separated by carriage returns, so the count is one more than the number of '\r'. For
// example, "a\r\rb" gives 3, the empty middle line included, and text without '\r' gives 1.
int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1;
}

// How wide a line is in the font of the message boxes, in pixels.
int WidthOf(const std::string& line) {
  // Measures with the font Qt gives to the QMessageBox class, so widths compare with what a box
  // would lay out.
  return QFontMetrics(QApplication::font("QMessageBox"))
      .horizontalAdvance(QString::fromStdString(line));
}

// A line of at least `pixels` in the font of the message boxes.
std::string LineOfWidth(int pixels) {
  // Grows by whole phrases, so the result can overshoot `pixels` by up to one phrase's width;
  // callers that need an upper bound check it themselves.
  std::string line = "★☆★";
  while (WidthOf(line) < pixels)
    line += " ながいながい";
  return line;
}

// Lays the box's text out as its label does, at the label's width: one line on the screen for
// each line of the message, and none cut off at the label's edge.
void ExpectEachLineWhole(const QMessageBox& box, int messageLines) {
  // Looks the text label up by Qt's own object name for it. A failed ASSERT here returns only from
  // this helper, and the calling test goes on.
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  QTextDocument document;
  document.setDefaultFont(label->font());
  document.setDocumentMargin(0);
  QTextOption option;
  // Copies the label's wrap mode so that a line too wide for the label wraps here as it would
  // there and raises the count checked below.
  option.setWrapMode(label->wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                       : QTextOption::NoWrap);
  document.setDefaultTextOption(option);
  // Parses the text the way the label does, so line breaks are read the same way in both.
  if (label->textFormat() == Qt::PlainText) {
    document.setPlainText(label->text());
  } else {
    document.setHtml(label->text());
  }
  // Uses the label's contents width, without its margins and frame, as the room each screen line
  // has.
  const int width = label->contentsRect().width();
  document.setTextWidth(width);
  document.size();  // lays the text out
  int lines = 0;
  qreal widest = 0;
  // Each block is one line of the message, and its layout's lineCount is how many screen lines
  // that message line took. The sum therefore equals messageLines only if no line wrapped.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    lines += layout->lineCount();
    for (int i = 0; i < layout->lineCount(); ++i)
      widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
  }
  EXPECT_EQ(lines, messageLines);
  EXPECT_LE(widest, width) << "the widest line is cut off";
  // The box's frame, title bar included, must lie inside the usable area of the screen it is on.
  EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()))
      << "the box leaves the screen";
}

TEST(MessageBoxTest, ButtonsReadJapaneseWhateverTheSystemLanguage) {
  // The test main sets the language to English, so any Japanese button text must come from the
  // host and not from the system locale.
  ASSERT_NE(QLocale::system().language(), QLocale::Japanese) << "the test's own premise";
  // The Japanese button texts come from Qt's own qtbase_ja translation. Without that file the
  // buttons would fail to match for a reason outside the host.
  ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                            QStringLiteral("/qtbase_ja.qm")))
      << "Qt's Japanese translation is missing: install qt6-translations-l10n";
  // One row per message style: the button the scripted box presses, the answer expected back, the
  // button labels and the icon expected on the box.
  struct Case {
    MessageStyle style;
    QMessageBox::StandardButton press;
    MessageAnswer answer;
    QStringList buttons;
    QMessageBox::Icon icon;
  };
  const QStringList yesNo{QStringLiteral("はい"), QStringLiteral("いいえ")};
  const QStringList ok{QStringLiteral("OK")};
  const Case cases[] = {
      {MessageStyle::kQuestion, QMessageBox::Yes, MessageAnswer::kYes, yesNo,
       QMessageBox::Question},
      {MessageStyle::kQuestion, QMessageBox::No, MessageAnswer::kNo, yesNo, QMessageBox::Question},
      {MessageStyle::kExclamation, QMessageBox::Ok, MessageAnswer::kOk, ok, QMessageBox::Warning},
      {MessageStyle::kCritical, QMessageBox::Ok, MessageAnswer::kOk, ok, QMessageBox::Critical},
      {MessageStyle::kPlain, QMessageBox::Ok, MessageAnswer::kOk, ok, QMessageBox::NoIcon},
  };
  QtGameFixture f;
  f.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // Only the question boxes get a scripted press; the one-button cases queue no answer.
    if (c.style == MessageStyle::kQuestion) f.boxes.answers = {c.press};
    const MessageAnswer answer = f.host.messageBox(c.style, kNoticeTitle, kUseEndButtonText);
    ASSERT_FALSE(f.boxes.seen.empty());
    // Reads the last recorded box, the one this call just showed.
    const SeenBox& seen = f.boxes.seen.back();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.icon, c.icon);
    // kNoticeTitle is a UTF-8 narrow string, so it is converted before comparing.
    EXPECT_EQ(seen.title, QString::fromUtf8(kNoticeTitle));
  }
}

TEST(MessageBoxTest, EveryLineOfAMessageShowsWholeOnOneLine) {
  QtGameFixture f;
  f.start();
  // A line wider than Qt lets a box grow by itself (800 pixels on this 1280 pixel screen), yet
  // narrower than the screen.
  const std::string longLine = LineOfWidth(950);
  // The width can overshoot 950 by one phrase; the bound keeps the line narrower than the screen,
  // so it must fit unwrapped.
  ASSERT_LT(WidthOf(longLine), 1150);

  // The last text is two long lines around an empty one, so LineCount gives 3 and two wide lines
  // must each stay on a single screen line.
  const std::string texts[] = {
      kExportText,
      MissingFileText(kBuiltinPicturesFile),
      kMakeLockedText,
      kShuffleBuiltinText,
      std::string(kGapTextAfterNumber).insert(0, " 52"),
      longLine + "\r\r" + longLine,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // The check runs while the box is on screen and captures `text` by reference; the loop
    // variable outlives the call.
    f.boxes.whileShown = [&](QMessageBox& box) { ExpectEachLineWhole(box, LineCount(text)); };
    f.host.messageBox(MessageStyle::kPlain, kNoticeTitle, text);
    ASSERT_FALSE(f.boxes.seen.empty());
    // Joining the recorded lines with '\r' must give back the exact text, so no line was split,
    // merged or trimmed.
    const QString shown = f.boxes.seen.back().lines.join(QLatin1Char('\r'));
    EXPECT_EQ(shown.toStdString(), text);
  }
}

TEST(MessageBoxTest, LineWiderThanTheScreenKeepsTheBoxOnTheScreen) {
  QtGameFixture f;
  f.start();
  // Wider than the screen, so this line has to wrap; the test checks only where the box goes.
  const std::string tooLong = LineOfWidth(1400);
  QRect frame;
  f.boxes.whileShown = [&](QMessageBox& box) { frame = box.frameGeometry(); };
  f.host.messageBox(MessageStyle::kPlain, kNoticeTitle, tooLong);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(frame))
      << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height();
  // Integer arithmetic: with 1280 pixels of usable width the frame must be wider than 1152.
  EXPECT_GT(frame.width(), screen.width() * 9 / 10) << "the box should take the screen's width";
}

TEST(MessageBoxTest, StageHundredCongratulationShowsEachLineWhole) {
  QtGameFixture f;
  f.folder.write(kStageTableFile, StageTableText(100, 99));
  // A picture with only row 0, column 0 filled: the cell clicked below, which solves the stage.
  int cells[20][32] = {};
  cells[0][0] = 1;
  std::string pictures;
  for (int k = 0; k < 50; ++k)
    pictures += GridRecordText(cells);
  f.folder.write(kCustomPicturesFile, pictures);
  f.folder.write(kBoardsFile, UniformRecordsText(100, 0));
  Game& game = f.start();
  f.clickControl(game.frmOpen.pctCStart);
  // The files written above must put play straight at stage 100.
  ASSERT_EQ(game.model.playStage, 100);
  f.boxes.whileShown = [&](QMessageBox& box) { ExpectEachLineWhole(box, 4); };
  f.clickCell(game.frmAction.window, 0, 0);
  // The clear animation runs first.
  ASSERT_TRUE(f.waitFor([&] { return !f.boxes.seen.empty(); }, 20000));
  const SeenBox& seen = f.boxes.seen[0];
  EXPECT_EQ(seen.title, QStringLiteral("モザリム - すぺしゃる ・ さんくす！"));
  ASSERT_EQ(seen.lines.size(), 4);
  EXPECT_EQ(seen.lines[0],
            QStringLiteral("★☆★ ここまで遊んでくれるなんて…！ ( T-T ) ほんとうにありがとう ( ^o^ "
                           ")／ ★☆★"));
  EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_TRUE(game.frmOpen.window.visible());  // play left after the box
}

}  // namespace
}  // namespace moza
