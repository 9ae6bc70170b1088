/*
 * Tracks the order in which the program's top-level windows were shown, activated or hidden, using
 * an application-wide event filter. bringForward uses that order to decide whether a window must
 * be hidden and shown again before being raised.
 */
#include "view/window_stack.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>

namespace sk::view {

// The platform name is checked by prefix, so any platform name beginning with "wayland" turns
// remapping on.
WindowStack::WindowStack() : remaps_(QGuiApplication::platformName().startsWith("wayland")) {
  // Installed on the application object, the filter sees Show, Hide and activation events of every
  // widget.
  if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

WindowStack::~WindowStack() {
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

void WindowStack::bringForward(QWidget& window, bool messageOpen) {
  // A window is remapped only when it is shown, is not already on top, and no message box is open.
  // Its own Hide and Show events then remove it from the order and put it back on top.
  if (remaps_ && !messageOpen && window.isVisible() && top() != &window) {
    // The maximised state is read before hiding so the window comes back maximised.
    const bool maximized = window.isMaximized();
    window.hide();
    if (maximized)
      window.showMaximized();
    else
      window.show();
  }
  // Raise and activate run in every case; under X they alone bring the window forward.
  window.raise();
  window.activateWindow();
}

const QWidget* WindowStack::top() const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it)
    if (*it && (*it)->isVisible()) return it->data();
  return nullptr;
}

bool WindowStack::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Returns false for every event, so the filter only observes and never consumes anything.
  if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only top-level windows enter the order; child widgets' events are ignored.
  if (!widget || !widget->isWindow()) return false;
  // A compositor stacks a window it maps, or one the user activates, in front.
  if (type == QEvent::Hide)
    remove(*widget);
  else
    toTop(*widget);
  return false;
}

void WindowStack::toTop(QWidget& window) {
  // Removing first keeps each window in the order at most once.
  remove(window);
  order_.emplace_back(&window);
}

void WindowStack::remove(const QWidget& window) {
  // Windows destroyed since the last change are dropped along the way.
  prune();
  order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const QPointer<QWidget>& w) { return w == &window; }),
               order_.end());
}

void WindowStack::prune() {
  order_.erase(std::remove_if(order_.begin(), order_.end(), [](const QPointer<QWidget>& w) { return w.isNull(); }),
               order_.end());
}

}  // namespace sk::view
