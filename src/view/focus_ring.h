#pragma once
// The keyboard focus drawn so that it cannot be missed: a ring around the
// focused control of a window, 3 px of white next to the control and 3 px of
// deep blue outside it, so that one of the two stands out on any background.
// It shows while the reader uses the keyboard (a key pressed since the last
// mouse button), as a focus mark does in a browser: a click does not leave a
// ring behind on the answer it chose.
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace sk::view {

inline constexpr int kFocusRingBand = 3;  // pixels of each colour
inline const QColor kFocusRingInner(255, 255, 255);
inline const QColor kFocusRingOuter(0, 40, 140);

class FocusRing : public QWidget {
 public:
  // A ring for the focused widget of the window; owned by the window.
  explicit FocusRing(QWidget& window);
  ~FocusRing() override;

  // The widget the ring stands around now, or nullptr while none is shown.
  QWidget* target() const { return isVisible() ? target_.data() : nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  QWidget& window_;
  QPointer<QWidget> target_;
};

}  // namespace sk::view
