#pragma once
// Puts a frame of a window on the display now and tells when it got there.
// - Under X the frame is painted and flushed at once, and the server is asked to
//   confirm that it has drawn it (a round trip); the time is taken then.
// - On a Wayland compositor the frame is committed at a frame boundary (when no
//   frame callback of an earlier commit is outstanding, so that the next callback
//   belongs to this frame), and the time is taken when the compositor's frame
//   callback for it arrives (Qt hands it on as the window's UpdateRequest): the
//   moment the compositor took the frame up for the display. Qt 6.4 exposes no
//   presentation feedback, so this is as close to the glass as a client sees.
// - Elsewhere (offscreen) the frame counts as shown once it is painted.
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;
class QWindow;

namespace sk::view {

class FramePresenter : public QObject {
 public:
  using Clock = std::chrono::steady_clock;
  using Presented = std::function<void(Clock::time_point)>;

  explicit FramePresenter(QWidget& window);
  ~FramePresenter() override;

  // At the next frame boundary runs change (what the frame shows differently),
  // paints the region of the window (all of it when empty) and calls presented
  // with the time the frame reached the display: at once under X and offscreen,
  // from later events on Wayland. A present asked before the last one is done
  // replaces it.
  void present(const QRegion& region, std::function<void()> change, Presented presented);
  // Forgets a present under way; the window paints freely again.
  void cancel();
  // Whether frames are timed by the compositor's frame callbacks (Wayland).
  bool usesFrameCallbacks() const { return frameCallbacks_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Stage { Idle, AwaitingFrameBoundary, AwaitingFrameCallback };
  // Paints and flushes now.
  void paintNow();
  Clock::time_point confirmedByServer();
  void commitAtBoundary();
  void finish();
  QWindow* handle() const;

  QWidget& window_;
  bool frameCallbacks_ = false;
  Stage stage_ = Stage::Idle;
  QRegion region_;
  std::function<void()> change_;
  Presented presented_;
  QPointer<QWindow> watched_;
  // A compositor that sends no frame callback (a window covered or not yet on
  // the screen) does not hold the window's painting for long.
  QTimer giveUp_;
};

}  // namespace sk::view
