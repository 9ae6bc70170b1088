#include "view/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "view/pictures.h"
#include "view/qt_host.h"

namespace sk::view {

namespace {

Qt::WindowFlags flagsFor(const Form& form) {
  if (form.borderStyle == BorderStyle::FixedToolWindow && form.caption.empty())
    return Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (form.minMaxButtons) flags |= Qt::WindowMinMaxButtonsHint;
  if (!form.showInTaskbar) flags |= Qt::Tool;
  return flags;
}

}  // namespace

FormWindow::FormWindow(Form& form, Runtime& runtime, QtHost& host)
    : QWidget(nullptr, flagsFor(form)), form_(form), runtime_(runtime), host_(host) {
  setObjectName(QString::fromStdString(form.name()));
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (Control* control : form.controls()) {
    switch (control->kind()) {
      case ControlKind::Button:
        views_.push_back(new ButtonView(static_cast<Button&>(*control), runtime, *this));
        break;
      case ControlKind::Label:
        views_.push_back(new LabelView(static_cast<Label&>(*control), runtime, this));
        break;
      case ControlKind::TextBox:
        views_.push_back(new TextBoxView(static_cast<TextBox&>(*control), runtime, this));
        break;
      case ControlKind::PictureBox:
        views_.push_back(new PictureView(static_cast<PictureBox&>(*control), runtime, this));
        break;
      case ControlKind::Timer:
        views_.push_back(new TimerView(static_cast<Timer&>(*control), runtime, this));
        break;
    }
  }
  // Controls declared later stand in front, as in the design.
  if (!form.enabled) setEnabled(false);
  if (!form.enabled) setAttribute(Qt::WA_TransparentForMouseEvents);
  const QSize design(form.width / 15, form.height / 15);
  resize(design);
  setMinimumSize(design / 3);
}

void FormWindow::updateScale() {
  const double designW = form_.width / 15.0;
  const double designH = form_.height / 15.0;
  if (designW <= 0 || designH <= 0) return;
  const double factor = std::min(width() / designW, height() / designH);
  scale_.factor = factor;
  scale_.origin = QPointF((width() - designW * factor) / 2.0, (height() - designH * factor) / 2.0);
}

void FormWindow::syncWindowState() {
  const QString title = QString::fromStdString(form_.caption);
  if (windowTitle() != title) setWindowTitle(title);
  if (form_.visible() && !isVisible()) {
    if (!shownOnce_) {
      shownOnce_ = true;
      if (!form_.maximized) {
        // Windows that keep their design size open centred on the screen.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
          const QRect area = screen->availableGeometry();
          move(area.center() - QPoint(width() / 2, height() / 2));
        }
      }
    }
    if (form_.maximized) {
      // Take the screen's work area at once; a window manager confirms it later,
      // and some platforms never resize a maximised window by themselves.
      if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
      showMaximized();
    }
    else
      show();
  } else if (!form_.visible() && isVisible()) {
    hide();
  }
}

void FormWindow::sync() {
  if (detached_) return;
  syncWindowState();
  updateScale();
  for (ControlView* view : views_) view->sync(scale_);
  // Repaint the surface only when what it shows has changed: waits refresh the
  // windows many times a second.
  const Surface now{form_.backColor, form_.picture, scale_.factor};
  if (!(now == painted_)) {
    painted_ = now;
    update();
  }
}

void FormWindow::dropped(Button& source, QPoint inWindow) {
  const QPoint twips = scale_.toTwips(inWindow);
  runtime_.dragDrop(source, twips.x(), twips.y());
}

void FormWindow::detach() {
  detached_ = true;
  for (ControlView* view : views_) view->detach();
}

void FormWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (detached_) return;
  painter.fillRect(rect(), toQColor(form_.backColor));
  if (form_.picture.empty()) return;
  const QImage& image = cachedImage(form_.picture);
  if (image.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF designArea(form_.width / 15.0, form_.height / 15.0);
  painter.drawImage(backgroundRect(designSizeOf(image), designArea, scale_, size()), image);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (detached_) return;
  updateScale();
  for (ControlView* view : views_) view->sync(scale_);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The runtime decides: closing a window unloads its form.
  event->ignore();
  if (!detached_) host_.userClosed(*this);
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !detached_) host_.qtActivated(*this);
  return QWidget::event(event);
}

}  // namespace sk::view
