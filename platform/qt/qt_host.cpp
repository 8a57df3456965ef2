/*
 * Drives the game's windows through Qt: attach makes one WindowWidget per Window and observes it,
 * so model changes come back through windowChanged and controlRefreshed. Frame, window-manager and
 * monitor changes arrive from X11Frames and QScreen signals and go to every widget. Modal windows
 * and message boxes run nested event loops and end by cancelling mouse captures, and sizes reach
 * the game in twips from the primary's dots per inch.
 */
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "platform/input.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_monitors.h"
#include "platform/system_services.h"

namespace moza {

QtHost::QtHost() {
  // Before any box shows: its buttons then read はい, いいえ and OK.
  InstallJapaneseButtons(translator_);
  watchFramesAndScreen();
}

QtHost::~QtHost() {
  QCoreApplication::instance()->removeNativeEventFilter(&frames_);
  QCoreApplication::removeTranslator(&translator_);
  // Dialog widgets are owned here, not by their Qt parent.
  for (auto& [window, widget] : widgets_) {
    // A Qt parent deletes its children along with itself; unhooked here, each dialog is deleted
    // once, by its unique_ptr in widgets_.
    if (widget && widget.get() != first_) widget->setParent(nullptr);
  }
}

void QtHost::attach(Window& window) {
  // The dialogs stand over the title window and take no taskbar entry of their own.
  QWidget* parent = window.showInTaskbar ? nullptr : first_;
  auto widget = std::make_unique<WindowWidget>(window, parent, frames_, habits_);
  // Whatever is attached first becomes the parent of later windows kept out of the taskbar, and
  // its frame decides playersMonitor.
  if (first_ == nullptr) first_ = widget.get();
  widgets_[&window] = std::move(widget);
  window.setObserver(this);
}

void QtHost::watchFramesAndScreen() {
  frames_.frameChanged = [this](WId id) {
    // The X server names windows by id: only the widget whose native id matches hears of its
    // frame.
    for (auto& [window, widget] : widgets_) {
      if (widget->internalWinId() == id) widget->frameChanged();
    }
  };
  frames_.windowManagerChanged = [this] {
    for (auto& [window, widget] : widgets_)
      widget->windowManagerChanged();
  };
  QCoreApplication::instance()->installNativeEventFilter(&frames_);
  // A monitor that goes is told while Qt is still taking it down: the windows look once it is
  // done, and once for a burst of changes.
  monitorsChanged_.setSingleShot(true);
  monitorsChanged_.setInterval(0);
  QObject::connect(&monitorsChanged_, &QTimer::timeout, [this] {
    for (auto& [window, widget] : widgets_)
      widget->screenChanged();
  });
  const auto changed = [this] { monitorsChanged_.start(); };
  for (QScreen* monitor : QGuiApplication::screens())
    watchMonitor(*monitor);
  auto* app = qGuiApp;
  // Geometry signals are connected monitor by monitor, so a new monitor is watched before the pass
  // it starts.
  QObject::connect(app, &QGuiApplication::screenAdded, &screenWatch_, [this](QScreen* monitor) {
    watchMonitor(*monitor);
    monitorsChanged_.start();
  });
  QObject::connect(app, &QGuiApplication::screenRemoved, &screenWatch_, changed);
  QObject::connect(app, &QGuiApplication::primaryScreenChanged, &screenWatch_, changed);
}

void QtHost::watchMonitor(QScreen& monitor) {
  const auto changed = [this] { monitorsChanged_.start(); };
  QObject::connect(&monitor, &QScreen::geometryChanged, &screenWatch_, changed);
  QObject::connect(&monitor, &QScreen::availableGeometryChanged, &screenWatch_, changed);
}

QScreen* QtHost::playersMonitor() const {
  // No title window, or its frame not known yet, falls back on the primary.
  return ScreenOfFrame(first_ != nullptr ? first_->placement().frame() : std::nullopt);
}

WindowWidget* QtHost::widgetOf(const Window& window) const {
  const auto it = widgets_.find(&window);
  return it == widgets_.end() ? nullptr : it->second.get();
}

void QtHost::windowChanged(Window& window) {
  const auto it = widgets_.find(&window);
  if (it == widgets_.end()) return;
  const ScreenMetrics metrics = screen();
  it->second->sync(metrics.twipsPerPixelX, metrics.twipsPerPixelY, playersMonitor());
  syncTimers(window);
  const auto loop = modalLoops_.find(&window);
  // Hiding a modal window quits its nested loop, and showModal then returns.
  if (loop != modalLoops_.end() && !window.visible()) loop->second->quit();
}

void QtHost::controlRefreshed(Window& window, Control& control) {
  const auto it = widgets_.find(&window);
  if (it == widgets_.end()) return;
  it->second->update(control.left(), control.top(), control.width(), control.height());
}

void QtHost::syncTimers(Window& window) {
  for (Timer* timer : window.timers) {
    // operator[] adds an empty slot the first time a Timer is seen; its QTimer is made once and
    // kept.
    std::unique_ptr<QTimer>& qtimer = timers_[timer];
    if (!qtimer) {
      qtimer = std::make_unique<QTimer>();
      QObject::connect(qtimer.get(), &QTimer::timeout, [timer] {
        // Checked again at each tick: a timer stopped in the model since the last sync fires
        // nothing.
        if (timer->interval() > 0 && timer->onTimer) timer->onTimer();
      });
    }
    if (timer->interval() <= 0) {
      qtimer->stop();
    } else if (!qtimer->isActive() || qtimer->interval() != timer->interval()) {
      qtimer->start(timer->interval());
    }
  }
}

void QtHost::cancelMouseCaptures() {
  for (auto& [window, widget] : widgets_)
    CancelMouseCapture(widget->model());
}

QWidget* QtHost::activeWidget() const {
  QWidget* active = QApplication::activeModalWidget();
  if (active == nullptr) active = QApplication::activeWindow();
  if (active == nullptr) {
    for (const auto& [window, widget] : widgets_) {
      // With no Qt window active, the last visible widget in the map's order becomes the box's
      // parent.
      if (widget->isVisible()) active = widget.get();
    }
  }
  return active;
}

MessageAnswer QtHost::messageBox(MessageStyle style, const std::string& title,
                                 const std::string& text) {
  const MessageAnswer answer = ShowMessageBox(activeWidget(), style, title, text);
  cancelMouseCaptures();
  return answer;
}

void QtHost::showModal(Window& window) {
  const auto it = widgets_.find(&window);
  if (it == widgets_.end()) return;
  it->second->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  modalLoops_[&window] = &loop;
  window.setVisible(true);
  // A window still hidden after setVisible(true) gets no loop, since nothing would quit it.
  if (window.visible()) loop.exec();
  modalLoops_.erase(&window);
  cancelMouseCaptures();
}

ScreenMetrics QtHost::screen() const {
  ScreenMetrics metrics;
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QScreen* monitor = playersMonitor();
  if (primary == nullptr || monitor == nullptr) return metrics;
  // The primary's scale for every monitor: a window's twips stay the same wherever it opens.
  const double dpi = primary->logicalDotsPerInch() > 0 ? primary->logicalDotsPerInch() : 96.0;
  metrics.twipsPerPixelX = static_cast<float>(1440.0 / dpi);
  metrics.twipsPerPixelY = metrics.twipsPerPixelX;
  const QRect whole = monitor->geometry();
  // The player's monitor in those twips: 1920 pixels wide at 15 twips per pixel is 28800.
  metrics.left = static_cast<float>(whole.x()) * metrics.twipsPerPixelX;
  metrics.top = static_cast<float>(whole.y()) * metrics.twipsPerPixelY;
  metrics.width = static_cast<float>(whole.width()) * metrics.twipsPerPixelX;
  metrics.height = static_cast<float>(whole.height()) * metrics.twipsPerPixelY;
  return metrics;
}

FrameAllowance QtHost::frameAllowance(BorderStyle) const {
  // Before a window is shown the window manager's frame is unknown: once one has been shown,
  // its frame serves as the measure for all.
  for (const auto& [window, widget] : widgets_) {
    if (!widget->isVisible()) continue;
    const QRect frame = widget->frameGeometry();
    // The frame's excess over the client area: a frame 810 by 632 round 800 by 600 gives 10 and
    // 32.
    return FrameAllowance{frame.width() - widget->width(), frame.height() - widget->height()};
  }
  return FrameAllowance{};
}

void QtHost::endProgram(int exitStatus) {
  // _Exit runs no atexit handlers and flushes no streams, so every C stream is flushed first.
  std::fflush(nullptr);
  std::_Exit(exitStatus);
}

std::string QtHost::programFolder() const {
  return RunningProgramFolder();
}

bool QtHost::anotherCopyRunning() {
  // A lock not taken here counts as another copy running.
  return !TakeSingleCopyLock(programFolder(), RunningProgramFile());
}

}  // namespace moza
