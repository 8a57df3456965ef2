#include "platform/qt/window_widget.h"

#include <QCloseEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <cmath>

#include "platform/input.h"
#include "platform/qt/qt_monitors.h"

namespace moza {

namespace {

// After a window shows or is placed, it is looked at this often, this many times.
constexpr int kLookIntervalMs = 100;
constexpr int kLooks = 20;
// How many times the window's place is read again while the window manager is busy framing it.
constexpr int kReadsToAgree = 4;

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

WindowWidget::WindowWidget(Window& window, QWidget* parent, X11Frames& frames,
                           WindowManagerHabits& habits)
    : QWidget(parent, FlagsFor(window)), window_(window), frames_(frames), placement_(habits) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  looks_.setInterval(kLookIntervalMs);
  QObject::connect(&looks_, &QTimer::timeout, [this] { lookAgain(); });
  lookSoon_.setSingleShot(true);
  lookSoon_.setInterval(0);
  QObject::connect(&lookSoon_, &QTimer::timeout, [this] {
    if (!isVisible()) return;
    frameMoved();
    startLooking();
  });
}

void WindowWidget::sync(float twipsPerPixelX, float twipsPerPixelY, QScreen* monitor) {
  const QString caption = QString::fromStdString(window_.caption());
  if (windowTitle() != caption) setWindowTitle(caption);
  const QSize client(window_.scaleWidth(), window_.scaleHeight());
  if (client.width() > 0 && client.height() > 0 && size() != client) setFixedSize(client);
  // Every placement by the program applies, also one to the place it had before: a window laid
  // out anew opens there, wherever the player or the window manager moved it meanwhile.
  bool placedNow = false;
  if (window_.placements() != appliedPlacements_) {
    appliedPlacements_ = window_.placements();
    placedNow = true;
    const ScreenPoint place{static_cast<int>(std::lround(window_.left() / twipsPerPixelX)),
                            static_cast<int>(std::lround(window_.top() / twipsPerPixelY))};
    const int assumedWidth =
        static_cast<int>(std::lround(window_.width() / twipsPerPixelX)) - client.width();
    const int assumedHeight =
        static_cast<int>(std::lround(window_.height() / twipsPerPixelY)) - client.height();
    placedOn_ = monitor;
    placedByProgram_ = true;
    putFrameAt(placement_.place(place, PixelSize{client.width(), client.height()},
                                PixelSize{assumedWidth, assumedHeight},
                                monitor != nullptr ? AreaOf(*monitor) : ScreenArea{}));
    if (isVisible()) startLooking();
  }
  if (isEnabled() != window_.enabled()) setEnabled(window_.enabled());
  if (window_.visible() && !isVisible()) {
    showPlaced(placedNow);
  } else if (!window_.visible() && isVisible()) {
    hiddenAt_ = seenNow().place;
    looks_.stop();
    askedWhileHidden_.reset();
    hide();
  }
  update();
}

void WindowWidget::showPlaced(bool placedNow) {
  if (shownBefore_ && !placedNow) {
    // Shown again as it was left: where the player put it, or where it belongs on the screen as
    // it is now.
    putFrameAt(placement_.showAgain(hiddenAt_, monitorNow()));
  }
  if (!shownBefore_ && windowHandle() == nullptr) {
    // Made before it shows, so that a window manager that tells its frame beforehand can: the
    // window then shows with its frame where it belongs.
    create();
    if (const std::optional<FrameMargins> frame = frames_.askBeforeShowing(*windowHandle())) {
      const ScreenPoint at = placement_.frameToldBeforeShowing(*frame);
      setGeometry(QRect(QPoint(at.x + frame->left, at.y + frame->top), size()));
    }
  }
  shownBefore_ = true;
  show();
  raise();
  activateWindow();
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
  // The window's moves are the ones the window system reports; the widget's also come from the
  // places Qt expects the window to take before the window manager has said a word.
  if (!watching_ && windowHandle() != nullptr) {
    windowHandle()->installEventFilter(this);
    watching_ = true;
  }
  const FrameSeen now = seenNow();
  placement_.shown(now.place, now.margins);
  startLooking();
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Move && isVisible()) frameMoved();
  return QWidget::eventFilter(watched, event);
}

void WindowWidget::frameMoved() {
  if (!onScreen() || tookMonitorsChange()) return;
  const FrameSeen now = seenNow();
  const std::optional<ScreenPoint> to = placement_.moved(now.place, now.margins);
  if (to) putFrameAt(*to);
}

void WindowWidget::frameChanged() {
  if (isVisible()) lookSoon();
}

void WindowWidget::windowManagerChanged() {
  placement_.windowManagerChanged();
  if (isVisible()) lookSoon();
}

void WindowWidget::screenChanged() {
  if (!isVisible() || !onScreen()) return;
  // The window manager may have moved the window onto the screen as it is now already.
  placement_.putByWindowManager(seenNow().place);
  if (const std::optional<ScreenPoint> to = placement_.screenChanged(monitorNow())) putFrameAt(*to);
  startLooking();
}

bool WindowWidget::tookMonitorsChange() {
  // The monitors have changed, and the window manager may have moved the window for it, before
  // the program has looked: such a move is part of the change, not the player's.
  if (!placement_.claimed() || monitorNow() == placement_.screen()) return false;
  screenChanged();
  return true;
}

ScreenArea WindowWidget::monitorNow() {
  // The player's move ends the program's claim, and with it the tie to the monitor it placed on.
  if (!placement_.claimed()) placedByProgram_ = false;
  QScreen* monitor = placedByProgram_ ? placedOn_.data() : nullptr;
  if (monitor == nullptr) monitor = ScreenOfFrame(placement_.frame());
  // A window the program placed on a monitor that has gone stays on the one it comes back on.
  if (placedByProgram_) placedOn_ = monitor;
  return monitor != nullptr ? AreaOf(*monitor) : ScreenArea{};
}

void WindowWidget::lookSoon() {
  lookSoon_.start();
}

void WindowWidget::startLooking() {
  looksLeft_ = kLooks;
  looks_.start();
}

void WindowWidget::lookAgain() {
  if (!isVisible() || !placement_.claimed() || looksLeft_ <= 0) {
    looks_.stop();
    return;
  }
  --looksLeft_;
  if (!onScreen() || tookMonitorsChange()) return;
  const FrameSeen now = seenNow();
  const std::optional<ScreenPoint> to = placement_.checked(now.place, now.margins);
  if (to) putFrameAt(*to);
}

void WindowWidget::putFrameAt(ScreenPoint frame) {
  const QPoint place(frame.x, frame.y);
  QWindow* handle = windowHandle();
  if (handle == nullptr) {
    // A window not made yet is made with its frame's top-left as its place.
    move(place);
    return;
  }
  // Nothing moves a hidden window: a place already asked for since it was hidden stands.
  if (!isVisible() && askedWhileHidden_ == frame) return;
  // By the frame's top-left, whatever frame the window manager puts round the window: it keeps
  // that corner where asked when it frames the window, so a new frame moves the client area and
  // is reported.
  handle->setFramePosition(place);
  if (isVisible()) return;
  askedWhileHidden_ = frame;
  // A hidden widget shows the window at the place the widget holds: the one just asked for.
  setGeometry(QRect(handle->geometry().topLeft(), size()));
}

FrameMargins WindowWidget::margins() const {
  const QWindow* handle = windowHandle();
  if (handle == nullptr) return FrameMargins{};
  // The X server's word where there is one, the frame's border too.
  if (isVisible()) {
    if (const std::optional<FrameMargins> frame = frames_.frameNow(*handle)) return *frame;
  }
  const QMargins known = handle->frameMargins();
  return FrameMargins{known.left(), known.top(), known.right(), known.bottom()};
}

ScreenPoint WindowWidget::clientNow() const {
  // The X server's word where there is one: Qt's reports may lag behind it. Else the window's
  // own place, which Qt updates before the widget's.
  const QWindow* handle = windowHandle();
  if (handle != nullptr && isVisible()) {
    if (const std::optional<ScreenPoint> client = frames_.clientPlaceNow(*handle)) return *client;
  }
  const QPoint known = handle != nullptr ? handle->geometry().topLeft() : geometry().topLeft();
  return ScreenPoint{known.x(), known.y()};
}

bool WindowWidget::onScreen() const {
  // Until the window manager has taken the window in, whatever is read of it is on its way.
  const QWindow* handle = windowHandle();
  return handle == nullptr || frames_.viewableNow(*handle).value_or(true);
}

WindowWidget::FrameSeen WindowWidget::seenNow() const {
  // The window manager may frame the window between two questions: the frame is read between two
  // reads of the client area's place that agree.
  ScreenPoint client = clientNow();
  FrameMargins frame = margins();
  for (int i = 0; i < kReadsToAgree; ++i) {
    const ScreenPoint again = clientNow();
    if (again == client) break;
    client = again;
    frame = margins();
  }
  return FrameSeen{ScreenPoint{client.x - frame.left, client.y - frame.top}, frame};
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The game decides: a refused close keeps the window, an accepted one hides it through the
  // model, so Qt itself never closes it.
  event->ignore();
  RequestClose(window_);
}

}  // namespace moza
