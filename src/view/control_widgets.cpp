#include "view/control_widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextDocument>
#include <QVBoxLayout>
#include <map>

#include "view/caption_fit.h"
#include "view/form_window.h"
#include "view/pictures.h"

namespace sk::view {

QFont scaledFont(const Font& font, double factor) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (font.name != "MS Sans Serif" && !font.name.empty()) f.setFamily(QString::fromStdString(font.name));
  f.setPixelSize(std::max(1, static_cast<int>(designPixelSize(font, factor) + 0.5)));
  f.setBold(font.bold);
  return f;
}

void applyCommon(QWidget& widget, const Control& control, const ViewScale& scale) {
  widget.setGeometry(scale.rect(control.left, control.top, control.width, control.height));
  widget.setEnabled(control.enabled);
  widget.setVisible(control.visible);
  QPalette palette = widget.palette();
  if (control.backColor) {
    palette.setColor(QPalette::Button, toQColor(*control.backColor));
    palette.setColor(QPalette::Base, toQColor(*control.backColor));
    palette.setColor(QPalette::Window, toQColor(*control.backColor));
  }
  if (control.foreColor) {
    palette.setColor(QPalette::ButtonText, toQColor(*control.foreColor));
    palette.setColor(QPalette::WindowText, toQColor(*control.foreColor));
    palette.setColor(QPalette::Text, toQColor(*control.foreColor));
  }
  widget.setPalette(palette);
}

// ---- Buttons ---------------------------------------------------------------

ButtonView::ButtonView(Button& button, Runtime& runtime, FormWindow& window)
    : QPushButton(&window), button_(button), runtime_(runtime), window_(window) {
  setObjectName(QString::fromStdString(button.name()));
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this, [this] {
    if (live()) runtime_.click(button_);
  });
}

void ButtonView::sync(const ViewScale& scale) {
  applyCommon(*this, button_, scale);
  setFocusPolicy(button_.tabStop ? Qt::StrongFocus : Qt::NoFocus);
  caption_ = QString::fromStdString(button_.caption);
  // The widget's own text is what a screen reader reads: blank while a flashed
  // target's caption is.
  const QString spoken = captionHidden() ? QString() : caption_;
  if (text() != spoken) setText(spoken);
  if (accessibleName() != spoken) setAccessibleName(spoken);
  setCheckable(button_.chosen.has_value());
  if (isChecked() != button_.chosen.value_or(false)) setChecked(button_.chosen.value_or(false));
  // A second line may use the whole height inside the frame.
  const QSize room(width() - scale.pixels(120), height() - 2);
  const CaptionFit& fit = fitter_.fit(scaledFont(button_.font, scale.factor),
                                      designPixelSize(button_.font, scale.factor), caption_, room, true);
  setFont(fit.font);
  const QString shown = fit.lines.join('\n');
  if (shown != shownText_ || shownHint_ != button_.keyHint) {
    shownText_ = shown;
    shownHint_ = button_.keyHint;
    update();
  }
}

QColor chosenFace(const QColor& face) {
  const QColor tint(70, 130, 210);
  const double share = 0.35;
  return QColor::fromRgbF(static_cast<float>(face.redF() * (1 - share) + tint.redF() * share),
                          static_cast<float>(face.greenF() * (1 - share) + tint.greenF() * share),
                          static_cast<float>(face.blueF() * (1 - share) + tint.blueF() * share));
}

void ButtonView::paintEvent(QPaintEvent*) {
  // The caption as the view set it, on two lines where it was broken.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = paintedText();
  // The current choice looks pressed, on a tinted face inside a darker border,
  // besides its 12-point bold caption.
  const bool chosen = isChecked();
  if (chosen) {
    if (chosenPaletteOf_ != option.palette.cacheKey()) {
      chosenPaletteOf_ = option.palette.cacheKey();
      chosenPalette_ = option.palette;
      chosenPalette_.setColor(QPalette::Button, chosenFace(option.palette.color(QPalette::Button)));
    }
    option.state |= QStyle::State_On | QStyle::State_Sunken;
    option.palette = chosenPalette_;
  }
  painter.drawControl(QStyle::CE_PushButton, option);
  if (chosen) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(option.palette.color(QPalette::Button).darker(220), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
    painter.restore();
  }
  if (live()) paintKeyHint(painter, rect(), button_.keyHint);
}

QString ButtonView::paintedText() const {
  switch (face_) {
    case FlashFace::Caption:
      return shownText_;
    case FlashFace::Fixation:
      return live() ? QString::fromStdString(button_.form().flash.readyCaption) : QString();
    case FlashFace::Mask:
      return live() ? QString::fromStdString(flashMask(button_.caption)) : QString();
    case FlashFace::Blank:
      break;
  }
  return QString();
}

void ButtonView::setFlashFace(FlashFace face) {
  if (face_ == face) return;
  face_ = face;
  const QString spoken = captionHidden() ? QString() : caption_;
  setText(spoken);
  setAccessibleName(spoken);
  update();
}

bool isEnterKey(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void ButtonView::keyPressEvent(QKeyEvent* event) {
  if (isEnterKey(*event)) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void paintKeyHint(QPainter& painter, const QRect& area, const std::string& hint) {
  if (hint.empty()) return;
  // Small and grey, out of the caption's way; readable, not competing with it.
  QFont font = painter.font();
  font.setBold(false);
  font.setPixelSize(std::max(8, std::min(area.height() / 3, 16)));
  painter.save();
  painter.setFont(font);
  painter.setPen(QColor(90, 90, 90));
  const int margin = std::max(2, area.height() / 12);
  painter.drawText(area.adjusted(margin + 1, margin, -margin, -margin), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(hint));
  painter.restore();
}

void ButtonView::mousePressEvent(QMouseEvent* event) {
  if (live() && button_.dragAutomatic && event->button() == Qt::LeftButton) {
    pressPos_ = event->position().toPoint();
    pressed_ = true;
    dragging_ = false;
  }
  QPushButton::mousePressEvent(event);
}

void ButtonView::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ && !dragging_ &&
      (event->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
    dragging_ = true;
    setDown(false);
    setCursor(Qt::ClosedHandCursor);
    if (!outline_) outline_ = new QRubberBand(QRubberBand::Rectangle, &window_);
  }
  if (dragging_) {
    // An outline shows where the button will land: a drop puts its left edge at
    // the pointer and keeps its height on the form.
    const QPoint pointer = mapTo(&window_, event->position().toPoint());
    outline_->setGeometry(QRect(QPoint(pointer.x(), y()), size()));
    outline_->show();
    return;
  }
  QPushButton::mouseMoveEvent(event);
}

void ButtonView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) {
    pressed_ = false;
    QPushButton::mouseReleaseEvent(event);
    return;
  }
  pressed_ = false;
  dragging_ = false;
  unsetCursor();
  if (outline_) outline_->hide();
  setDown(false);
  const QPoint inWindow = mapTo(&window_, event->position().toPoint());
  // Only a drop on the window's own surface counts; a drop on another control does nothing.
  QWidget* target = window_.childAt(inWindow);
  if (live() && (target == nullptr || target == &window_)) window_.dropped(button_, inWindow);
}

// ---- Labels ----------------------------------------------------------------

LabelView::LabelView(Label& label, Runtime& runtime, QWidget* parent)
    : QLabel(parent), label_(label), runtime_(runtime) {
  setObjectName(QString::fromStdString(label.name()));
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
}

void LabelView::sync(const ViewScale& scale) {
  applyCommon(*this, label_, scale);
  setAutoFillBackground(label_.backColor.has_value());
  const QString text = QString::fromStdString(label_.caption).replace("\r\n", "\n");
  if (this->text() != text) setText(text);
  const QFont designFont = scaledFont(label_.font, scale.factor);
  const CaptionFit& fit =
      fitter_.fit(designFont, designPixelSize(label_.font, scale.factor), text, QSize(width() - 2, height()), true);
  setFont(fit.font);
  // Qt breaks the line where the view chose to; a caption with lines of its own
  // that cannot all be shown keeps wrapping rather than losing its ends.
  // QLabel repaints on every setWordWrap, changed or not.
  if (const bool wrap = fit.broken || (!fit.fits && fit.lines.size() > 1); wordWrap() != wrap) setWordWrap(wrap);
  const bool centred = label_.alignment == Alignment::Center;
  const Qt::Alignment horizontal = centred                                ? Qt::AlignHCenter
                                   : label_.alignment == Alignment::Right ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
  // A centred caption stands in the middle of its label, as a button's does. A
  // caption set smaller than designed keeps its line: it sits on the middle of
  // the line it would have taken, so a heading stays in its band.
  int lift = 0;
  if (!centred && fit.lines.size() == 1 && fit.font.pixelSize() < designFont.pixelSize())
    lift = (QFontMetrics(designFont).height() - QFontMetrics(fit.font).height()) / 2;
  setContentsMargins(0, lift, 0, 0);
  setAlignment(horizontal | (centred ? Qt::AlignVCenter : Qt::AlignTop));
  if (accessibleName() != text) setAccessibleName(text);
}

void LabelView::mouseReleaseEvent(QMouseEvent* event) {
  if (live() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    runtime_.click(label_);
  QLabel::mouseReleaseEvent(event);
}

// ---- Text boxes ------------------------------------------------------------

namespace {

QString toDisplay(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }

// The editor's text as it holds it: QPlainTextEdit::toPlainText would turn
// no-break spaces (French punctuation) into plain ones.
QString rawText(const QPlainTextEdit& edit) {
  return edit.document()->toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

}  // namespace

TextBoxView::TextBoxView(TextBox& box, Runtime& runtime, QWidget* parent)
    : QWidget(parent), box_(box), runtime_(runtime) {
  setObjectName(QString::fromStdString(box.name()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (box.multiLine) {
    multi_ = new PageEdit(this);
    multi_->setObjectName(objectName());
    multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    multi_->setVerticalScrollBarPolicy(box.verticalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    multi_->viewport()->installEventFilter(this);
    layout->addWidget(multi_);
    connect(multi_, &QPlainTextEdit::textChanged, this, [this] { userEdited(); });
  } else {
    line_ = new QLineEdit(this);
    line_->setObjectName(objectName());
    line_->installEventFilter(this);
    layout->addWidget(line_);
    connect(line_, &QLineEdit::textChanged, this, [this] { userEdited(); });
  }
}

QWidget* TextBoxView::editor() const { return line_ ? static_cast<QWidget*>(line_) : multi_; }

QString TextBoxView::shownText() const { return line_ ? line_->text() : rawText(*multi_); }

void TextBoxView::userEdited() {
  if (!live()) return;
  const std::string text = QString(shownText()).replace("\n", "\r\n").toStdString();
  // Only a text that differs from the model is the user's: an editor may
  // report a change of its layout as a change of its text.
  if (text == box_.text()) return;
  runtime_.userSetText(box_, text);
}

bool TextBoxView::eventFilter(QObject* watched, QEvent* event) {
  if (live() && event->type() == QEvent::MouseButtonRelease) runtime_.click(box_);
  return QWidget::eventFilter(watched, event);
}

void TextBoxView::sync(const ViewScale& scale) {
  applyCommon(*this, box_, scale);
  QWidget* editor = this->editor();
  setLocked(box_.locked);
  // A window opening with a long text to read does not put a blinking caret in
  // it, and Tab passes over it, unless the box is there to be read and scrolled
  // with the keys.
  const bool tabbed = box_.tabStop && (line_ || box_.locked);
  editor->setFocusPolicy(tabbed ? Qt::StrongFocus : Qt::ClickFocus);
  // A screen reader names the box by the label beside it.
  const QString name = box_.namedBy ? QString::fromStdString(box_.namedBy->caption).trimmed() : QString();
  if (editor->accessibleName() != name) editor->setAccessibleName(name);
  // Nothing the view sets is the user's edit: not the text, and not the font,
  // the colours or the margins, which a multi-line editor reports as a change of
  // its text.
  const QSignalBlocker quiet(editor);
  // The paper's colour also behind the margins around the text.
  QPalette paper = palette();
  paper.setColor(QPalette::Window, paper.color(QPalette::Base));
  editor->setPalette(paper);
  editor->setFont(scaledFont(box_.font, scale.factor));
  const QString text = toDisplay(box_.text());
  if (line_ && line_->text() != text) {
    line_->setText(text);
  } else if (multi_ && rawText(*multi_) != text) {
    multi_->setPlainText(text);
    multi_->verticalScrollBar()->setValue(0);
  }
  if (multi_) setPageMargins(text);
}

void TextBoxView::setLocked(bool locked) {
  if (line_ && line_->isReadOnly() != locked) line_->setReadOnly(locked);
  if (multi_ && multi_->isReadOnly() != locked) multi_->setReadOnly(locked);
}

bool TextBoxView::locked() const { return line_ ? line_->isReadOnly() : multi_->isReadOnly(); }

void TextBoxView::setPageMargins(const QString& text) {
  const QFontMetrics metrics(multi_->font());
  const int em = metrics.height();
  // The margin around the text inside the paper, so no line touches the edge.
  const int inner = std::max(4, em / 3);
  multi_->document()->setDocumentMargin(inner);
  if (box_.verticalScrollBar) return;
  // A box without a scroll bar shows one short text, such as a sentence to read
  // or a question: it is set like a page, with wide margins and the text in the
  // middle of the height.
  const int side = std::max(em, width() / 20);
  const int textWidth = std::max(1, width() - 2 * side - 2 * inner);
  const int textHeight = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, text).height();
  const int top = std::max(side / 2, (height() - textHeight) / 2 - inner);
  multi_->setPageMargins(QMargins(side, top, side, side / 2));
}

// ---- Picture boxes -----------------------------------------------------------

PictureView::PictureView(PictureBox& box, Runtime& runtime, QWidget* parent)
    : QWidget(parent), box_(box), runtime_(runtime) {
  setObjectName(QString::fromStdString(box.name()));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::sync(const ViewScale& scale) {
  applyCommon(*this, box_, scale);
  // A picture that answers is reached with Tab like a button.
  setFocusPolicy(box_.onClick && box_.tabStop ? Qt::StrongFocus : Qt::NoFocus);
  if (const QString name = QString::fromStdString(box_.name()); accessibleName() != name) setAccessibleName(name);
  if (factor_ != scale.factor || shownPicture_ != box_.picture() || shownMarks_ != box_.marks() ||
      shownHint_ != box_.keyHint) {
    factor_ = scale.factor;
    shownPicture_ = box_.picture();
    shownMarks_ = box_.marks();
    shownHint_ = box_.keyHint;
    update();
  }
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!live()) return;
  painter.fillRect(rect(), box_.backColor ? toQColor(*box_.backColor) : QColor(240, 240, 240));
  if (!box_.picture().empty()) {
    // The bitmap at its own size from the top-left corner, scaled with the window
    // (from the file's pixels, as sharp as the screen allows) and cut at the box's
    // edges. Read at each paint: a box repaints only when its picture or marks change.
    const QImage image = loadPicture(box_.picture());
    const QSizeF size = designSizeOf(image) * factor_;
    if (!image.isNull() && !size.isEmpty()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRectF(QPointF(0, 0), size), image);
    }
  }
  painter.setRenderHint(QPainter::Antialiasing);
  for (const BoxMark& mark : box_.marks()) {
    // A filled square with a darker rim, so that it shows on light and dark pictures alike.
    const QColor colour = toQColor(mark.color);
    QPen rim(colour.darker(170));
    rim.setWidthF(std::max(1.0, factor_ * 0.6));
    painter.setPen(rim);
    painter.setBrush(colour);
    const QRectF r(QPointF(mark.x1 / 15.0 * factor_, mark.y1 / 15.0 * factor_),
                   QPointF(mark.x2 / 15.0 * factor_, mark.y2 / 15.0 * factor_));
    const double inset = rim.widthF() / 2;
    painter.drawRect(r.normalized().adjusted(inset, inset, -inset, -inset));
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!box_.keyHint.empty()) {
    // On a light tile, so that it reads on any picture.
    const int side = std::max(14, height() / 9);
    const QRect tile(width() - side - 4, 4, side, side);
    painter.fillRect(tile, QColor(255, 255, 255, 210));
    paintKeyHint(painter, tile.adjusted(1, 0, 0, 0), box_.keyHint);
  }
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  if (live() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) runtime_.click(box_);
}

void PictureView::keyPressEvent(QKeyEvent* event) {
  const bool space = event->key() == Qt::Key_Space &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (isEnterKey(*event) || space) {
    if (live() && !event->isAutoRepeat()) runtime_.click(box_);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- Timers ------------------------------------------------------------------

TimerView::TimerView(Timer& timer, Runtime& runtime, QObject* parent)
    : QObject(parent), timer_(timer), runtime_(runtime) {
  qtimer_.setTimerType(Qt::CoarseTimer);
  connect(&qtimer_, &QTimer::timeout, this, [this] {
    if (live()) runtime_.timerTick(timer_);
  });
}

void TimerView::detach() {
  ControlView::detach();
  qtimer_.stop();
}

void TimerView::sync(const ViewScale&) {
  if (!live()) return;
  const bool wanted = timer_.enabled && timer_.intervalMs > 0 && timer_.form().loaded();
  if (wanted && (!qtimer_.isActive() || qtimer_.interval() != timer_.intervalMs)) qtimer_.start(timer_.intervalMs);
  if (!wanted && qtimer_.isActive()) qtimer_.stop();
}

}  // namespace sk::view
