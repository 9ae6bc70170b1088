#include "view/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#ifdef SKIMTRAK_WITH_XCB
#include <xcb/xcb.h>
#endif

#include "view/focus_ring.h"
#include "view/pictures.h"
#include "view/qt_host.h"

namespace sk::view {

namespace {

Qt::WindowFlags flagsFor(const Form& form) {
  if (form.borderStyle == BorderStyle::FixedToolWindow && form.caption.empty())
    return Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
  // A window that belongs to another is its dialog: the window system keeps it in front of that one.
  Qt::WindowFlags flags = (form.owner.empty() ? Qt::Window : Qt::Dialog) | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (form.minMaxButtons) flags |= Qt::WindowMinMaxButtonsHint;
  if (!form.showInTaskbar) flags |= Qt::Tool;
  return flags;
}

// The window of the form this one belongs to, when that form is loaded.
QWidget* ownerWindow(const Form& form, Runtime& runtime, const QtHost& host) {
  if (form.owner.empty() || !runtime.isLoaded(form.owner)) return nullptr;
  return host.windowOf(runtime.form(form.owner));
}

}  // namespace

FormWindow::FormWindow(Form& form, Runtime& runtime, QtHost& host)
    : QWidget(ownerWindow(form, runtime, host), flagsFor(form)), form_(form), runtime_(runtime), host_(host) {
  setObjectName(QString::fromStdString(form.name()));
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (Control* control : form.controls()) {
    designTexts_[control] = textOf(*control);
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
  // Every widget of the window, the editors inside the text boxes included.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  installEventFilter(this);
  flash_ = new FlashPlayer(*this);
  // Controls declared later stand in front, as in the design.
  if (!form.enabled) setEnabled(false);
  if (!form.enabled) setAttribute(Qt::WA_TransparentForMouseEvents);
  const QSize design(form.width / 15, form.height / 15);
  resize(design);
  setMinimumSize(design / 3);
  new FocusRing(*this);
}

std::string FormWindow::designText(const Control& control) const {
  const auto it = designTexts_.find(&control);
  return it == designTexts_.end() ? std::string() : it->second;
}

void FormWindow::updateScale() {
  if (form_.width <= 0 || form_.height <= 0) return;
  scale_ = fitDesign(width(), height(), form_.width, form_.height);
}

void FormWindow::syncWindowState() {
  const QString title = QString::fromStdString(form_.caption);
  if (windowTitle() != title) setWindowTitle(title);
  // A window that stays on top would cover an open message box: it steps back.
  const bool stepsBack = host_.messageOpen() && (windowFlags() & Qt::WindowStaysOnTopHint);
  if (form_.visible() && !isVisible() && !stepsBack) {
    if (!shownOnce_) {
      shownOnce_ = true;
      if (!form_.maximized) placeAtDesignPosition();
    }
    if (form_.maximized) {
      // Take the screen's work area at once; a window manager confirms it later,
      // and some platforms never resize a maximised window by themselves.
      if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
      showMaximized();
    } else
      show();
    mapAtOnce();
  } else if ((!form_.visible() || stepsBack) && isVisible()) {
    hide();
    // A form the program has put away gives back its window and the window's
    // pixels (a screen-sized buffer for a maximised one); showing it again
    // makes them anew. A window that only steps back for a message keeps them.
    if (!form_.visible()) destroy();
  }
}

void FormWindow::mapAtOnce() {
#ifdef SKIMTRAK_WITH_XCB
  // The window goes on the screen while its controls are laid out (the first
  // window's fonts take a few milliseconds), not when the event is over.
  auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                  ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
  if (x11 && x11->connection()) xcb_flush(x11->connection());
#endif
}

void FormWindow::placeAtDesignPosition() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The maximised window of the program right behind this one, if any.
  const FormWindow* behind = nullptr;
  const auto& order = runtime_.zOrder();
  for (auto it = order.rbegin(); it != order.rend() && !behind; ++it) {
    if (*it == &form_) continue;
    const FormWindow* w = host_.windowOf(**it);
    if (w && (*it)->maximized && w->isVisible()) behind = w;
  }
  if (behind) {
    // At the scale of that window, as far as the screen holds it: its controls
    // and text stand as large as those behind it.
    const QSizeF design(form_.width / 15.0, form_.height / 15.0);
    const double factor =
        std::min({behind->scale().factor, area.width() / design.width(), area.height() / design.height()});
    if (factor > 1) resize((design * factor).toSize());
  }
  QPoint topLeft = area.center() - QPoint(width() / 2, height() / 2);
  if (behind) {
    // As designed, relative to that window: the design offset between the two
    // forms, at that window's scale.
    const ViewScale& scale = behind->scale();
    const QPointF offset(form_.left - behind->form_.left, form_.top - behind->form_.top);
    topLeft = behind->mapToGlobal((scale.origin + offset / 15.0 * scale.factor).toPoint());
  }
  // Kept whole on the screen.
  topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width())));
  topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - height())));
  move(topLeft);
}

void FormWindow::sync() {
  if (detached_) return;
  syncWindowState();
  // A hidden window's widgets are mirrored when it shows again; its timers run on.
  const bool shown = isVisible();
  if (shown) updateScale();
  for (ControlView* view : views_)
    if (shown || !view->widget()) view->sync(scale_);
  if (!shown) return;
  // Repaint the surface only when what it shows has changed: the windows are
  // synchronised after every event.
  const Surface now{form_.backColor, picturePath(form_), scale_.factor};
  if (!(now == painted_)) {
    painted_ = now;
    update();
  }
  followFlash();
}

void FormWindow::followFlash() {
  std::vector<ButtonView*> targets;
  for (ControlView* view : views_) {
    const auto& flashed = form_.flash.controls;
    if (std::find(flashed.begin(), flashed.end(), &view->control()) != flashed.end())
      if (auto* button = dynamic_cast<ButtonView*>(view)) targets.push_back(button);
  }
  flash_->follow(form_.flash, targets);
}

Key formKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return Key::Other;
  static constexpr Key kDigits[] = {Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4,
                                    Key::Digit5, Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kDigits[qtKey - Qt::Key_0];
  switch (qtKey) {
    case Qt::Key_Q:
      return Key::Q;
    case Qt::Key_W:
      return Key::W;
    case Qt::Key_E:
      return Key::E;
    case Qt::Key_A:
      return Key::A;
    case Qt::Key_S:
      return Key::S;
    case Qt::Key_D:
      return Key::D;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Escape:
      return Key::Escape;
    default:
      break;
  }
  // X key codes 10 to 19 are the digit row 1 to 0 wherever the layout puts its digits.
  if (nativeScanCode >= 10 && nativeScanCode <= 19) {
    static constexpr Key kRow[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                   Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0};
    return kRow[nativeScanCode - 10];
  }
  return Key::Other;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !detached_) {
    const auto* press = static_cast<QKeyEvent*>(event);
    // A held key answers once.
    if (!press->isAutoRepeat()) {
      const Key key = formKey(press->key(), press->modifiers(), press->nativeScanCode());
      if (key != Key::Other && runtime_.keyPress(form_, key)) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FormWindow::dropped(Button& source, QPoint inWindow) {
  const QPoint twips = scale_.toTwips(inWindow);
  runtime_.dragDrop(source, twips.x(), twips.y());
}

void FormWindow::detach() {
  detached_ = true;
  flash_->stop();
  for (ControlView* view : views_) view->detach();
}

void FormWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (detached_) return;
  const Backdrop& picture = backdrop();
  const QSizeF designArea(form_.width / 15.0, form_.height / 15.0);
  const QRectF where =
      picture.isNull() ? QRectF() : backgroundRect(picture.designSize(), designArea, scale_, QSizeF(size()));
  // The back colour shows only where no picture covers the window.
  if (!where.contains(QRectF(rect()))) painter.fillRect(event->rect(), toQColor(form_.backColor));
  picture.draw(painter, where);
  paintPageShadows(painter);
}

const Backdrop& FormWindow::backdrop() {
  if (const std::string path = picturePath(form_); path != backdropPath_) {
    backdropPath_ = path;
    backdrop_ = Backdrop(path);
  }
  return backdrop_;
}

void FormWindow::paintPageShadows(QPainter& painter) {
  // A text box that shows one short text as a page lies on the window like a
  // sheet of paper: a soft shadow below and to the right of it.
  painter.setPen(Qt::NoPen);
  const int depth = std::max(2, scale_.pixels(90));
  for (const Control* control : form_.controls()) {
    if (control->kind() != ControlKind::TextBox || !control->visible) continue;
    const auto* box = static_cast<const TextBox*>(control);
    if (!box->multiLine || box->verticalScrollBar) continue;
    const QRect page = scale_.rect(box->left, box->top, box->width, box->height);
    for (int step = depth; step >= 1; --step) {
      painter.setBrush(QColor(0, 0, 0, 40 / depth + 4));
      painter.drawRoundedRect(page.translated(step / 2, step).adjusted(-step / 3, 0, step / 3, 0), step, step);
    }
  }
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
