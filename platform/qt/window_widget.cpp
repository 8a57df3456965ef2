#include "platform/qt/window_widget.h"

#include <QCloseEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QShowEvent>
#include <QTimer>
#include <cmath>

#include "platform/input.h"

namespace moza {

namespace {

Qt::WindowFlags FlagsFor(const Window& window) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  switch (window.border()) {
    case BorderStyle::kFixedSingle:
      flags |= Qt::Window;
      break;
    case BorderStyle::kFixedDialog:
      flags |= Qt::Dialog;
      break;
    case BorderStyle::kFixedToolWindow:
      flags |= Qt::Tool;
      break;
  }
  if (window.minButton) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

std::int16_t ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kLeftButton;
    case Qt::RightButton:
      return kRightButton;
    case Qt::MiddleButton:
      return kMiddleButton;
    default:
      return 0;
  }
}

std::int16_t ButtonsHeld(Qt::MouseButtons buttons) {
  std::int16_t held = 0;
  if (buttons & Qt::LeftButton) held = static_cast<std::int16_t>(held | kLeftButton);
  if (buttons & Qt::RightButton) held = static_cast<std::int16_t>(held | kRightButton);
  if (buttons & Qt::MiddleButton) held = static_cast<std::int16_t>(held | kMiddleButton);
  return held;
}

QImage ImageOf(const Surface& surface) {
  // Shares the surface's pixels; the painter reads them while the surface lives.
  return QImage(reinterpret_cast<const uchar*>(surface.pixels().data()), surface.width(),
                surface.height(), surface.width() * 4, QImage::Format_RGB32);
}

}  // namespace

WindowWidget::WindowWidget(Window& window, QWidget* parent)
    : QWidget(parent, FlagsFor(window)), window_(window) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void WindowWidget::sync(float twipsPerPixelX, float twipsPerPixelY) {
  const QString caption = QString::fromStdString(window_.caption());
  if (windowTitle() != caption) setWindowTitle(caption);
  const QSize client(window_.scaleWidth(), window_.scaleHeight());
  if (client.width() > 0 && client.height() > 0 && size() != client) setFixedSize(client);
  // Every placement by the program applies, also one to the place it had before: a window laid
  // out anew opens there, wherever the player or the window manager moved it meanwhile.
  if (window_.placements() != appliedPlacements_) {
    appliedPlacements_ = window_.placements();
    appliedLeft_ = static_cast<int>(std::lround(window_.left() / twipsPerPixelX));
    appliedTop_ = static_cast<int>(std::lround(window_.top() / twipsPerPixelY));
    assumedFrame_ =
        QSize(static_cast<int>(std::lround(window_.width() / twipsPerPixelX)) - client.width(),
              static_cast<int>(std::lround(window_.height() / twipsPerPixelY)) - client.height());
    move(framedPlace());
    if (isVisible()) centreRealFrame();
  }
  if (isEnabled() != window_.enabled()) setEnabled(window_.enabled());
  if (window_.visible() && !isVisible()) {
    show();
    raise();
    activateWindow();
  } else if (!window_.visible() && isVisible()) {
    hide();
  }
  update();
}

void WindowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(rect(), QColor::fromRgb(window_.backColor));
  for (const Control* control : window_.controls) {
    if (!control->visible() || control->image.empty()) continue;
    const QRect place(control->left(), control->top(), control->width(), control->height());
    painter.drawImage(place.topLeft(), ImageOf(control->image));
    if (control->lines.empty()) continue;
    painter.save();
    painter.setClipRect(place);
    painter.translate(place.topLeft());
    for (const Line* line : control->lines) {
      if (!line->visible) continue;
      QPen pen(QColor::fromRgb(line->color));
      pen.setWidth(line->borderWidth);
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(QPointF(line->x1, line->y1), QPointF(line->x2, line->y2));
    }
    painter.restore();
  }
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  const std::int16_t code = ButtonCode(event->button());
  if (code == 0) return;
  InputPress(window_, code, static_cast<float>(event->position().x()),
             static_cast<float>(event->position().y()));
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  const std::int16_t code = ButtonCode(event->button());
  if (code == 0) return;
  InputRelease(window_, code, static_cast<float>(event->position().x()),
               static_cast<float>(event->position().y()));
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
  InputMove(window_, ButtonsHeld(event->buttons()), static_cast<float>(event->position().x()),
            static_cast<float>(event->position().y()));
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const std::int16_t code = ButtonCode(event->button());
  if (code == 0) return;
  InputDoubleClick(window_, code, static_cast<float>(event->position().x()),
                   static_cast<float>(event->position().y()));
}

void WindowWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  centreRealFrame();
}

QPoint WindowWidget::framedPlace() const {
  return QPoint(appliedLeft_ - frameExtra_.width() / 2, appliedTop_ - frameExtra_.height() / 2);
}

void WindowWidget::centreRealFrame() {
  // The window manager tells the frame's size a moment after the window is mapped. Only a frame
  // other than the one allowed for moves the window, so a window shown again without a new
  // placement (the title window after a mode) stays where the player left it.
  QTimer::singleShot(60, this, [this] {
    if (!isVisible()) return;
    const QSize extra = frameGeometry().size() - size() - assumedFrame_;
    if (extra == frameExtra_) return;
    frameExtra_ = extra;
    move(framedPlace());
  });
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The game decides: a refused close keeps the window, an accepted one hides it through the
  // model, so Qt itself never closes it.
  event->ignore();
  RequestClose(window_);
}

}  // namespace moza
