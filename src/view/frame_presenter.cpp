#include "view/frame_presenter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#if __has_include(<xcb/xcb.h>) && defined(SKIMTRAK_WITH_XCB)
#include <xcb/xcb.h>
#define SKIMTRAK_XCB_ROUND_TRIP 1
#endif

namespace sk::view {

namespace {

// Longer than a few frames of any display: a compositor that has not answered
// by then is not drawing the window (covered, minimised, not yet mapped).
constexpr int kGiveUpMs = 100;

}  // namespace

FramePresenter::FramePresenter(QWidget& window)
    : QObject(&window), window_(window), frameCallbacks_(QGuiApplication::platformName().startsWith("wayland")) {
  giveUp_.setSingleShot(true);
  connect(&giveUp_, &QTimer::timeout, this, [this] {
    // No frame boundary came: the frame goes out now, and counts as shown.
    if (stage_ == Stage::AwaitingFrameBoundary) {
      if (change_) change_();
      paintNow();
    }
    finish();
  });
}

FramePresenter::~FramePresenter() {
  if (watched_) watched_->removeEventFilter(this);
}

QWindow* FramePresenter::handle() const { return window_.windowHandle(); }

void FramePresenter::present(const QRegion& region, std::function<void()> change, Presented presented) {
  cancel();
  region_ = region;
  QWindow* window = handle();
  if (!frameCallbacks_ || !window) {
    if (change) change();
    paintNow();
    const Clock::time_point shown = confirmedByServer();
    if (presented) presented(shown);
    return;
  }
  change_ = std::move(change);
  presented_ = std::move(presented);
  if (watched_ != window) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window;
    window->installEventFilter(this);
  }
  // The update request comes once no frame callback of an earlier commit is
  // outstanding: the commit made then gets a frame callback of its own.
  stage_ = Stage::AwaitingFrameBoundary;
  window->requestUpdate();
  giveUp_.start(kGiveUpMs);
}

void FramePresenter::cancel() {
  stage_ = Stage::Idle;
  giveUp_.stop();
  change_ = nullptr;
  presented_ = nullptr;
}

bool FramePresenter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != watched_ || event->type() != QEvent::UpdateRequest || stage_ == Stage::Idle)
    return QObject::eventFilter(watched, event);
  if (stage_ == Stage::AwaitingFrameBoundary)
    commitAtBoundary();
  else
    finish();
  // The window is painted already: the request was this presenter's.
  return true;
}

void FramePresenter::commitAtBoundary() {
  if (change_) change_();
  change_ = nullptr;
  paintNow();
  // The next update request comes with the frame callback of this commit.
  stage_ = Stage::AwaitingFrameCallback;
  if (QWindow* window = handle()) window->requestUpdate();
  giveUp_.start(kGiveUpMs);
}

void FramePresenter::finish() {
  const Clock::time_point now = Clock::now();
  stage_ = Stage::Idle;
  giveUp_.stop();
  change_ = nullptr;
  const Presented presented = std::move(presented_);
  presented_ = nullptr;
  if (presented) presented(now);
}

void FramePresenter::paintNow() {
  // Painted and flushed to the window system now, not at the next pass of the
  // event loop; one flush, so that every part of it lands in the same frame.
  if (region_.isEmpty())
    window_.repaint();
  else
    window_.repaint(region_);
}

FramePresenter::Clock::time_point FramePresenter::confirmedByServer() {
#ifdef SKIMTRAK_XCB_ROUND_TRIP
  auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                  ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
    // The server answers only once it has drawn every request before this one.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }
#endif
  return Clock::now();
}

}  // namespace sk::view
