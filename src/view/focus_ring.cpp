#include "view/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace sk::view {
namespace {

// Whether the reader is using the keyboard, for every window of the program.
bool keyboardInUse = false;

}  // namespace

FocusRing::FocusRing(QWidget& window) : QWidget(&window), window_(window) {
  setObjectName("FocusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  // Focus moves, key presses, clicks and the focused widget's moves reach the
  // ring from anywhere in the program.
  QApplication::instance()->installEventFilter(this);
}

FocusRing::~FocusRing() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      keyboardInUse = true;
      follow();
      break;
    case QEvent::MouseButtonPress:
      keyboardInUse = false;
      follow();
      break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      follow();
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched == target_ && watched != this) follow();
      break;
    default:
      break;
  }
  return false;
}

void FocusRing::follow() {
  QWidget* focused = QApplication::focusWidget();
  const bool ours = keyboardInUse && focused && focused != &window_ && focused->window() == &window_ &&
                    focused->isVisible() && window_.isVisible();
  target_ = ours ? focused : nullptr;
  if (!ours) {
    if (isVisible()) hide();
    return;
  }
  const int width = 2 * kFocusRingBand;
  const QRect around =
      QRect(focused->mapTo(&window_, QPoint(0, 0)), focused->size()).adjusted(-width, -width, width, width);
  if (geometry() != around) {
    setGeometry(around);
    // Only the ring itself covers the window: the control inside takes its clicks and paints as ever.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(width, width, -width, -width))));
  }
  raise();
  if (!isVisible()) show();
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int band = kFocusRingBand;
  painter.fillRect(rect(), kFocusRingOuter);
  painter.fillRect(rect().adjusted(band, band, -band, -band), kFocusRingInner);
}

}  // namespace sk::view
