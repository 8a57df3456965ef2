#include "platform/qt/message_box.h"

#include <QCoreApplication>
#include <QLayout>
#include <QLibraryInfo>
#include <QScreen>
#include <QStringList>
#include <algorithm>

namespace moza {

namespace {

QMessageBox::Icon IconFor(MessageStyle style) {
  switch (style) {
    case MessageStyle::kExclamation:
      return QMessageBox::Warning;
    case MessageStyle::kQuestion:
      return QMessageBox::Question;
    case MessageStyle::kCritical:
      return QMessageBox::Critical;
    case MessageStyle::kPlain:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

bool InstallJapaneseButtons(QTranslator& translator) {
  if (!translator.load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

QString UnbrokenLines(const std::string& text) {
  // Rich text, so that the lines can be kept whole: "white-space: pre" breaks a line only where
  // the text does and keeps every blank as it is.
  const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\r'));
  QStringList escaped;
  for (const QString& line : lines)
    escaped.append(line.toHtmlEscaped());
  return QStringLiteral("<p style=\"white-space:pre\">") + escaped.join(QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

UnbrokenMessageBox::UnbrokenMessageBox(QWidget* parent, MessageStyle style,
                                       const std::string& title, const std::string& text)
    : QMessageBox(parent) {
  setWindowTitle(QString::fromStdString(title));
  setTextFormat(Qt::RichText);
  setText(UnbrokenLines(text));
  setIcon(IconFor(style));
  if (style == MessageStyle::kQuestion) {
    setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    setDefaultButton(QMessageBox::Yes);
    setEscapeButton(QMessageBox::No);
  } else {
    setStandardButtons(QMessageBox::Ok);
  }
}

bool UnbrokenMessageBox::event(QEvent* event) {
  // Qt sizes the box as it shows and at every layout request, at most 800 pixels or so wide:
  // then it wraps a longer line.
  const bool handled = QMessageBox::event(event);
  if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) widenToWidestLine();
  return handled;
}

void UnbrokenMessageBox::widenToWidestLine() {
  layout()->activate();
  const int widest = layout()->totalMinimumSize().width();
  const int frame = frameGeometry().width() - width();
  const int wanted = std::min(widest, screen()->availableGeometry().width() - frame);
  if (wanted <= width()) return;
  const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted)
                                                   : layout()->totalMinimumSize().height();
  setFixedSize(wanted, height);
  // The new size asks for no further layout, so Qt does not size the box back.
  QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
  // Centred over the window it belongs to, as Qt puts it, but wholly on the screen.
  const QRect area = screen()->availableGeometry();
  QRect place = frameGeometry();
  place.moveCenter(parentWidget() != nullptr ? parentWidget()->frameGeometry().center()
                                             : area.center());
  place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
  place.moveTop(std::clamp(place.top(), area.top(),
                           std::max(area.top(), area.bottom() + 1 - place.height())));
  move(place.topLeft());
}

MessageAnswer ShowMessageBox(QWidget* parent, MessageStyle style, const std::string& title,
                             const std::string& text) {
  UnbrokenMessageBox box(parent, style, title, text);
  const int answer = box.exec();
  if (style != MessageStyle::kQuestion) return MessageAnswer::kOk;
  return answer == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
}

}  // namespace moza
