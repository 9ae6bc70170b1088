#pragma once
// One widget class per control kind. Each mirrors its model control and turns
// the user's input back into runtime events.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRubberBand>
#include <QTimer>
#include <QWidget>

#include "runtime/controls.h"
#include "runtime/runtime.h"
#include "view/caption_fit.h"
#include "view/view_scale.h"

namespace sk::view {

class FormWindow;

// Common face of the control widgets for the window that lays them out.
class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void sync(const ViewScale& scale) = 0;
  virtual Control& control() = 0;
  virtual QWidget* widget() = 0;
  // The form is going away: from now on the view touches neither the control
  // nor the runtime.
  virtual void detach() { live_ = false; }
  bool live() const { return live_; }

 private:
  bool live_ = true;
};

void applyCommon(QWidget& widget, const Control& control, const ViewScale& scale);

class ButtonView : public QPushButton, public ControlView {
 public:
  ButtonView(Button& button, Runtime& runtime, FormWindow& window);
  void sync(const ViewScale& scale) override;
  Control& control() override { return button_; }
  QWidget* widget() override { return this; }
  // The caption as laid out: broken onto a second line where it would not fit.
  const QString& shownText() const { return shownText_; }
  // What a flashed target shows instead of its caption: before the run's first
  // target the form's fixation mark, after the exposure the caption's mask or
  // nothing. The button's text, which a screen reader reads, is blank then too.
  enum class FlashFace { Caption, Fixation, Mask, Blank };
  void setFlashFace(FlashFace face);
  FlashFace flashFace() const { return face_; }
  bool captionHidden() const { return face_ != FlashFace::Caption; }
  // The text the button paints now, on the lines it was broken onto.
  QString paintedText() const;
  const std::string& shownHint() const { return shownHint_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A button that shows a choice is checkable for a screen reader, but the
  // program decides what is chosen: a click does not turn it over by itself.
  void nextCheckState() override {}

 private:
  Button& button_;
  Runtime& runtime_;
  FormWindow& window_;
  QPoint pressPos_;
  bool pressed_ = false;
  bool dragging_ = false;
  QRubberBand* outline_ = nullptr;
  QString shownText_;
  CaptionFitter fitter_;
  QString caption_;  // the model's caption, as last mirrored
  FlashFace face_ = FlashFace::Caption;
  std::string shownHint_;
  // The palette a chosen face is painted with, made anew only when the
  // button's own palette changes: the style keeps the faces it has drawn under
  // the palette's key, and a palette changed at every paint would be a new key
  // each time, its face drawn anew and the style's store filled with stale ones.
  QPalette chosenPalette_;
  qint64 chosenPaletteOf_ = -1;
};

// Enter and Return do what Space does on a focused control: press it.
bool isEnterKey(const QKeyEvent& event);

// The face of a button that shows the current choice: tinted towards blue.
QColor chosenFace(const QColor& face);

// The key hint of a control: a small letter or digit in its top-left corner.
void paintKeyHint(QPainter& painter, const QRect& area, const std::string& hint);

class LabelView : public QLabel, public ControlView {
 public:
  LabelView(Label& label, Runtime& runtime, QWidget* parent);
  void sync(const ViewScale& scale) override;
  Control& control() override { return label_; }
  QWidget* widget() override { return this; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Label& label_;
  Runtime& runtime_;
  CaptionFitter fitter_;
};

// A multi-line editor whose paper reaches past the text: margins painted in
// the paper's colour.
class PageEdit : public QPlainTextEdit {
 public:
  explicit PageEdit(QWidget* parent) : QPlainTextEdit(parent) { setAutoFillBackground(true); }
  void setPageMargins(const QMargins& margins) {
    if (viewportMargins() != margins) setViewportMargins(margins);
  }
};

class TextBoxView : public QWidget, public ControlView {
 public:
  TextBoxView(TextBox& box, Runtime& runtime, QWidget* parent);
  void sync(const ViewScale& scale) override;
  Control& control() override { return box_; }
  QWidget* widget() override { return this; }
  // The editor the user types into, and the text it shows (lines end with LF).
  QWidget* editor() const;
  QString shownText() const;
  // Read only, as the box's Locked says.
  bool locked() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void userEdited();
  void setLocked(bool locked);
  void setPageMargins(const QString& text);
  TextBox& box_;
  Runtime& runtime_;
  QLineEdit* line_ = nullptr;
  PageEdit* multi_ = nullptr;
};

class PictureView : public QWidget, public ControlView {
 public:
  PictureView(PictureBox& box, Runtime& runtime, QWidget* parent);
  void sync(const ViewScale& scale) override;
  Control& control() override { return box_; }
  QWidget* widget() override { return this; }
  // What the box paints: its picture, marks and key hint.
  const std::string& shownPicture() const { return shownPicture_; }
  const std::vector<BoxMark>& shownMarks() const { return shownMarks_; }
  const std::string& shownHint() const { return shownHint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Space or Enter on the focused picture is its click.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PictureBox& box_;
  Runtime& runtime_;
  // What the last paint showed.
  double factor_ = 0;
  std::string shownPicture_;
  std::vector<BoxMark> shownMarks_;
  std::string shownHint_;
};

// A timer control: no widget, a QTimer that raises Timer events while the form is loaded.
class TimerView : public QObject, public ControlView {
 public:
  TimerView(Timer& timer, Runtime& runtime, QObject* parent);
  void sync(const ViewScale& scale) override;
  Control& control() override { return timer_; }
  QWidget* widget() override { return nullptr; }
  void detach() override;

 private:
  Timer& timer_;
  Runtime& runtime_;
  QTimer qtimer_;
};

}  // namespace sk::view
