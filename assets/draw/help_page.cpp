// help_page.png: the help window's page: light lettering on speckled dark brown, in four
// blocks: the buttons of the mode windows, the mouse in play, the mouse in make mode, and a
// note pointing to the read-me. The note mark 注） is drawn in pink inside its fixed box (a
// right click there starts the answer export), and the OK button's place is left plain.
#include <QFontMetrics>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "palette.h"
#include "pixels.h"
#include "plate.h"
#include "sheets.h"
#include "symbols.h"

namespace art {

namespace {

constexpr int kWidth = 624;
constexpr int kHeight = 444;

// The page: speckled brown, a raised edge and a thin gold rule inside it.
constexpr QRgb kPage = qRgb(62, 38, 22);
constexpr QRgb kSpeckLight = qRgb(86, 58, 36);
constexpr QRgb kSpeckDark = qRgb(44, 26, 12);
constexpr int kSpeckLightBelow = 22;  // noise below this gives a light speck
constexpr int kSpeckDarkAbove = 236;  // noise above this gives a dark speck
constexpr int kSpeckSalt = 5;
constexpr PlateLook kEdge{kPage, qRgb(140, 98, 62), qRgb(20, 10, 2)};
constexpr int kEdgeBevel = 2;
constexpr QRect kGoldRule{8, 8, 608, 428};
constexpr QRgb kGold = qRgb(176, 138, 64);

// Lettering.
constexpr QRgb kText = qRgb(244, 232, 206);
constexpr QRgb kKey = qRgb(255, 226, 110);  // the names of buttons and mouse actions
constexpr QRgb kHeading = qRgb(64, 228, 255);
constexpr QRgb kNoteMark = qRgb(255, 128, 196);
constexpr int kHeadingSize = 18;
constexpr int kLineSize = 16;
constexpr int kNoteSize = 13;
constexpr int kUnderlineGap = 3;  // pixels between the baseline and the heading's underline

// The heading star, a small one like the progress marks.
constexpr double kBulletOuter = 7.0;
constexpr double kBulletInner = 3.0;
constexpr StarPalette kBulletStar{qRgb(255, 246, 160), qRgb(255, 222, 40), qRgb(240, 160, 0),
                                  qRgb(240, 160, 0)};
constexpr int kBulletGap = 12;       // from the bullet's middle to the heading text
constexpr double kBulletRise = 1.0;  // above the middle of the heading's letters

// Where things go: headings and keys start at fixed x, each block's explanations line up in a
// column of their own; each entry gives its baseline y.
constexpr int kHeadingX = 62;
constexpr int kKeyX = 94;
constexpr int kButtonsColumn = 222;
constexpr int kPlayColumn = 190;
constexpr int kMakeColumn = 270;

struct Heading {
  int baseline;
  const char* text;  // UTF-8
};

struct Line {
  int baseline;
  const char* key;  // UTF-8, drawn at kKeyX
  int column;       // where the explanation starts
  const char* explanation;
};

constexpr std::array<Heading, 3> kHeadings = {{
    {44, "あそびかた"},
    {176, "すたーと（パズルをとく）"},
    {280, "めいく（パズルをつくる）"},
}};

constexpr std::array<Line, 7> kLines = {{
    {78, "【りすたーと】", kButtonsColumn, "いまの面を、はじめからやりなおすよ。"},
    {106, "【≪ ＜ ＞ ≫】", kButtonsColumn, "10面、または 1面ずつ、前後の面へ移動するよ。"},
    {134, "【えんど】", kButtonsColumn, "モードを終わって、タイトルにもどるよ。"},
    {210, "左クリック", kPlayColumn, "ピースを置く。もう一度クリックで取りのぞく。"},
    {238, "右クリック", kPlayColumn, "チェック（✓）や はてな（？）の印をつける。"},
    {314, "左クリック・ドラッグ", kMakeColumn, "ピースを置く。"},
    {342, "右クリック・ドラッグ", kMakeColumn, "ピースを消す。"},
}};

// The note: its mark must lie inside kNoteMarkBox, the rest follows it.
constexpr int kNoteBaseline = 393;
constexpr QRect kNoteMarkBox{94, 380, 26, 19};
constexpr const char* kNoteMarkText = "注）";
constexpr const char* kNoteText =
    "くわしいことは、いっしょに入っている説明書（readme）を読んでね。";

// Nothing may be written where the OK button lies.
constexpr QRect kOkButton{500, 315, 80, 34};

void fail(const char* what) {
  std::fprintf(stderr, "draw_art: help page: %s\n", what);
  std::exit(1);
}

void drawPage(QImage& page) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int speck = noise(x, y, kSpeckSalt);
      QRgb colour = kPage;
      if (speck < kSpeckLightBelow) colour = kSpeckLight;
      if (speck > kSpeckDarkAbove) colour = kSpeckDark;
      plot(page, x, y, colour);
    }
  }
  drawBevel(page, page.rect(), kEdgeBevel, kEdge.light, kEdge.dark, kEdge.base, Relief::Raised);
  frameRect(page, kGoldRule, kGold);
}

// Draws UTF-8 text from (x, baseline); returns every pixel touched.
QRect drawText(QImage& page, int x, int baseline, int size, const char* text, QRgb colour) {
  return drawSmoothText(page, QPoint(x, baseline), QString::fromUtf8(text), textFont(size), colour);
}

void drawHeading(QImage& page, const Heading& heading) {
  const QFont font = textFont(kHeadingSize);
  const QString text = QString::fromUtf8(heading.text);
  drawSmoothText(page, QPoint(kHeadingX, heading.baseline), text, font, kHeading);
  const int width = QFontMetrics(font).horizontalAdvance(text);
  fillRect(page, QRect(kHeadingX, heading.baseline + kUnderlineGap, width, 1), kHeading);
  const QPointF bullet(kHeadingX - kBulletGap, heading.baseline - kHeadingSize / 2.0 + kBulletRise);
  drawFacetedStar(page, {bullet, kBulletOuter, kBulletInner}, kBulletStar);
}

}  // namespace

QImage drawHelpPage() {
  QImage page = blankPicture(kWidth, kHeight, kPage);
  drawPage(page);
  for (const Heading& heading : kHeadings)
    drawHeading(page, heading);
  for (const Line& line : kLines) {
    const QRect touched =
        drawText(page, kKeyX, line.baseline, kLineSize, line.key, kKey) |
        drawText(page, line.column, line.baseline, kLineSize, line.explanation, kText);
    if (touched.intersects(kOkButton)) fail("a line runs under the OK button");
    if (!kGoldRule.contains(touched)) fail("a line runs over the page's rule");
  }
  const QRect mark =
      drawText(page, kNoteMarkBox.left(), kNoteBaseline, kNoteSize, kNoteMarkText, kNoteMark);
  if (!kNoteMarkBox.contains(mark)) fail("the note mark leaves its box");
  const QString markText = QString::fromUtf8(kNoteMarkText);
  const int noteTextX =
      kNoteMarkBox.left() + QFontMetrics(textFont(kNoteSize)).horizontalAdvance(markText);
  drawText(page, noteTextX, kNoteBaseline, kNoteSize, kNoteText, kText);
  return page;
}

}  // namespace art
