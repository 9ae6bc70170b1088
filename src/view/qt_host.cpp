#include "view/qt_host.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPixmapCache>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "view/activation_rule.h"

namespace sk::view {

QtHost::QtHost() {
  // The style keeps the faces of the buttons it has drawn, one bitmap for each
  // size and state at the screen's pixels; at scale 2 a window full of buttons
  // adds several megabytes of them. The faces of the window being painted fit
  // in this much (the oldest are drawn anew when they are needed again).
  constexpr int kStyleCacheKb = 1536;
  if (QPixmapCache::cacheLimit() > kStyleCacheKb) QPixmapCache::setCacheLimit(kStyleCacheKb);
}

void QtHost::discardWindows() {
  for (auto& [form, window] : windows_) {
    if (!window) continue;
    window->detach();
    delete window.data();
  }
  windows_.clear();
  pendingActivation_ = nullptr;
}

void QtHost::formLoaded(Form& form) { windows_[&form] = new FormWindow(form, *runtime_, *this); }

void QtHost::formUnloaded(Form& form) {
  const auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  if (FormWindow* window = it->second) {
    window->detach();
    window->hide();
    window->deleteLater();
  }
  if (pendingActivation_ == &form) pendingActivation_ = nullptr;
  windows_.erase(it);
}

void QtHost::refresh() {
  // Each window compares its form with what it shows and sets only what
  // differs, so a window whose form did not change is not repainted; no count
  // of changes decides it, which a nested event could use up.
  syncAll();
}

void QtHost::syncAll() {
  for (auto& [form, window] : windows_)
    if (window) window->sync();
}

FormWindow* QtHost::windowOf(const Form& form) const {
  const auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.data();
}

std::vector<const FormWindow*> QtHost::windows() const {
  std::vector<const FormWindow*> out;
  for (const auto& [form, window] : windows_)
    if (window) out.push_back(window.data());
  return out;
}

void QtHost::activationChanged(Form& form) {
  FormWindow* window = windowOf(form);
  if (!window) return;
  window->sync();
  pendingActivation_ = &form;
  pendingSince_.start();
  bringForward(*window);
}

void QtHost::qtActivated(FormWindow& window) {
  Form& form = window.form();
  const WindowActivation verdict =
      judgeWindowActivation<Form>(pendingActivation_, &form, pendingActivation_ ? pendingSince_.elapsed() : 0);
  if (verdict == WindowActivation::Stale) return;
  pendingActivation_ = nullptr;
  if (verdict == WindowActivation::Confirmed) return;
  if (runtime_->activeForm() != &form && form.visible()) runtime_->userActivate(form);
}

void QtHost::userClosed(FormWindow& window) { runtime_->userClose(window.form()); }

void QtHost::processEvents(double maxSeconds) {
  // The timer is an event of its own: the sleep ends with the first event to
  // come, the timer's at the latest.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(std::max(0, static_cast<int>(std::ceil(maxSeconds * 1000))));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtHost::quit() { QCoreApplication::exit(0); }

void QtHost::showMessage(const std::string& text) {
  if (sink_) {
    sink_(text);
    return;
  }
  // The box belongs to the form in front as the runtime sees it: the one whose
  // handler raised the message, or the one being activated. Qt's own active
  // window may still be the one that is being left.
  Form* owner = runtime_->activeForm();
  QPointer<FormWindow> ownerWindow = owner ? windowOf(*owner) : nullptr;
  QWidget* parent = ownerWindow && ownerWindow->isVisible() && ownerWindow->isEnabled() ? ownerWindow.data() : nullptr;
  // A window of the program's own in front (the Progress or the reading test
  // window, no form of the runtime) keeps the box, and the front after it.
  QPointer<QWidget> front = ownWindowInFront();
  if (front) parent = front.data();
  QMessageBox box(QMessageBox::Information, QString::fromStdString(runtime_->messageText(MessageId::MessageBoxTitle)),
                  QString::fromStdString(text), QMessageBox::Ok, parent);
  // The windows that step back while a message is open, and back again after.
  ++messagesOpen_;
  syncAll();
  box.exec();
  --messagesOpen_;
  if (runtime_->ended()) return;
  syncAll();
  // Back to the owner: the window system may hand the focus to whichever window
  // had it before the box.
  if (front && front->isVisible()) {
    front->raise();
    front->activateWindow();
  } else if (ownerWindow && runtime_->activeForm() == owner) {
    activationChanged(*owner);
  }
}

void QtHost::bringProgramForward() {
  QWidget* front = QApplication::activeModalWidget();
  if (!front) front = const_cast<QWidget*>(stack_.top());
  if (!front && runtime_ && runtime_->activeForm()) front = windowOf(*runtime_->activeForm());
  if (!front) return;
  if (front->isMinimized()) front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
  bringForward(*front);
}

QWidget* QtHost::ownWindowInFront() const {
  QWidget* front = QApplication::activeWindow();
  if (!front || !front->isVisible() || qobject_cast<QDialog*>(front)) return nullptr;
  for (const auto& [form, window] : windows_)
    if (window.data() == front) return nullptr;
  return front;
}

}  // namespace sk::view
