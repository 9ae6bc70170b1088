/*
 * Compares what each attached window of the host shows with what its form and controls hold, and
 * turns each difference into a ScreenMismatch. compareScreenWithModel checks a window's visibility
 * first. Only when that agrees and the window is visible does a WindowCheck walk the window's
 * control views. For each control, control() checks visibility, enabled state and place, then
 * hands off by kind to a check for buttons, labels, text boxes or pictures. Both sides of every
 * comparison are formatted by the same helper and compared as strings, so the report can print
 * them. visibleControlNames separately lists controls whose shown text is their own design name.
 */
#include "view/screen_check.h"

#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "view/caption_fit.h"
#include "view/control_widgets.h"
#include "view/form_window.h"
#include "view/pictures.h"
#include "view/qt_host.h"

namespace sk::view {
namespace {

// The properties whose shown text can be a design placeholder; differs() tests the placeholder
// case only for these.
bool isTextProperty(const std::string& property) {
  return property == "caption" || property == "painted caption" || property == "text";
}

// A name the form design gives a control by its kind and number ("Text1",
// "Label1", "Command3", "word1"), which no screen means to show.
bool isDesignName(const std::string& name) {
  // Case-insensitive, so "word1" and "WORD1" both match. At least one digit is needed, so a bare
  // "Text" does not match.
  static const QRegularExpression pattern("^(Text|Label|Command|Picture|Word|Timer)[0-9]+$",
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern.match(QString::fromStdString(name)).hasMatch();
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
std::string quoted(const QString& text) { return quoted(text.toStdString()); }
std::string yesNo(bool value) { return value ? "yes" : "no"; }
// The model's texts may carry CR LF line ends while widgets show plain LF; without this, every
// multi-line caption would differ.
QString lineFeeds(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }

std::string describeRect(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

std::string describeColor(const QColor& c) { return c.name().toStdString(); }

// Each mark becomes "[x1,y1-x2,y2]". An empty list gives "none" on both sides, so two empty lists
// compare equal.
std::string describeMarks(const std::vector<BoxMark>& marks) {
  std::string out;
  for (const BoxMark& m : marks)
    out += "[" + std::to_string(m.x1) + "," + std::to_string(m.y1) + "-" + std::to_string(m.x2) + "," +
           std::to_string(m.y2) + "]";
  return out.empty() ? "none" : out;
}

// Collects the differences of one window.
class WindowCheck {
 public:
  WindowCheck(const FormWindow& window, std::vector<ScreenMismatch>& out)
      : window_(window), form_(window.form()), out_(out) {}

  void differs(const Control* control, const std::string& property, const std::string& model,
               const std::string& shown) {
    // The placeholder flag starts false; for the window itself (no control) it stays false.
    ScreenMismatch m{form_.name(), control ? control->name() : std::string(), property, model, shown, false};
    // Example: a text box named Text1 whose model text is "Who ..." but whose editor shows "Text1"
    // is flagged as a placeholder. The flag is also set when the shown text equals the form's
    // design text for that control.
    if (control && isTextProperty(property))
      m.placeholder = shown == quoted(control->name()) || shown == quoted(window_.designText(*control));
    out_.push_back(std::move(m));
  }
  void compare(const Control* control, const std::string& property, const std::string& model,
               const std::string& shown) {
    // Equal strings are not reported, so a caller's formatting choices decide what counts as a
    // difference.
    if (model != shown) differs(control, property, model, shown);
  }

  void window() {
    compare(nullptr, "title", quoted(form_.caption), quoted(window_.windowTitle()));
    compare(nullptr, "background picture", quoted(picturePath(form_)), quoted(window_.shownPicture()));
    // Views without a widget are skipped entirely.
    for (ControlView* view : window_.views())
      if (QWidget* widget = view->widget()) control(view->control(), *view, *widget);
  }

 private:
  void control(const Control& c, ControlView& view, QWidget& widget) {
    // isHidden is the widget's own hidden flag, not isVisible, so a control's result does not
    // depend on whether its ancestors are shown.
    compare(&c, "visible", yesNo(c.visible), yesNo(!widget.isHidden()));
    // A control the model hides is checked for visibility only; its other properties may lag
    // without being reported.
    if (!c.visible) return;
    // isEnabledTo the top-level window counts parents inside the window but not the window's own
    // enabled state. A window disabled as a whole therefore reports no enabled difference for its
    // controls.
    compare(&c, "enabled", yesNo(c.enabled), yesNo(widget.isEnabledTo(widget.window())));
    const ViewScale& scale = window_.scale();
    // The model's twips go through the window's scale. Example: left 1920 at factor 1 and origin 0
    // gives x = 128 px.
    compare(&c, "place", describeRect(scale.rect(c.left, c.top, c.width, c.height)), describeRect(widget.geometry()));
    switch (c.kind()) {
      case ControlKind::Button:
        button(static_cast<const Button&>(c), static_cast<ButtonView&>(view));
        break;
      case ControlKind::Label:
        label(static_cast<const Label&>(c), static_cast<LabelView&>(view));
        break;
      case ControlKind::TextBox:
        textBox(static_cast<const TextBox&>(c), static_cast<TextBoxView&>(view));
        break;
      case ControlKind::PictureBox:
        picture(static_cast<const PictureBox&>(c), static_cast<PictureView&>(view));
        break;
      // A timer has nothing shown beyond the common checks.
      case ControlKind::Timer:
        break;
    }
  }

  // A caption may be set a little smaller, or broken onto two lines, to fit its control.
  void captionFont(const Control& c, const QFont& shown) {
    // Example: an 8 pt font at factor 1 gives 8 × 96 / 72 = 10.67 px, so largest rounds to 11.
    // smallest is capped at largest, so the range is never inverted.
    const double design = designPixelSize(c.font, window_.scale().factor);
    // max(1, …) keeps a tiny design size from allowing a zero-pixel font.
    const int largest = std::max(1, static_cast<int>(design + 0.5));
    const int smallest = std::min(largest, smallestPixelSize(design));
    const int size = shown.pixelSize();
    // Any size within smallest..largest is accepted. Outside it, the range itself is reported as
    // the model value, e.g. "9..11 px".
    if (size < smallest || size > largest)
      differs(&c, "font size", std::to_string(smallest) + ".." + std::to_string(largest) + " px",
              std::to_string(size) + " px");
    compare(&c, "bold", yesNo(c.font.bold), yesNo(shown.bold()));
  }

  void colour(const Control& c, const std::string& property, const std::optional<Color>& model, const QPalette& palette,
              QPalette::ColorRole role) {
    // A colour the model leaves unset is not compared, so the widget's default palette is
    // accepted.
    if (model) compare(&c, property, describeColor(toQColor(*model)), describeColor(palette.color(role)));
  }

  bool flashedNow(const Control& c) const {
    const auto& flashed = form_.flash.controls;
    // A control counts as flashed only while an exposure time is set and the form's flash list
    // holds this very control, compared by address.
    return form_.flash.exposureMs > 0 && std::find(flashed.begin(), flashed.end(), &c) != flashed.end();
  }

  void button(const Button& b, ButtonView& view) {
    // What is painted and read out: the caption (painted on the lines it was
    // broken onto), or nothing while a flashed target is cleared.
    const bool cleared = view.captionHidden() && flashedNow(b);
    // While a flashed target is cleared, both the text and the accessible name must be empty.
    const std::string spoken = cleared ? std::string() : b.caption;
    compare(&b, "caption", quoted(spoken), quoted(view.text()));
    compare(&b, "accessible name", quoted(spoken), quoted(view.accessibleName()));
    // Line breaks become spaces and simplified() collapses whitespace on both sides, so a caption
    // broken onto two lines still equals the model's one-line caption.
    const QString painted = view.captionHidden() ? QString() : QString(view.shownText()).replace('\n', ' ');
    // The painted comparison is skipped only for a cleared flash. A caption hidden for any other
    // reason is compared as empty against the model's caption.
    if (!cleared)
      compare(&b, "painted caption", quoted(QString::fromStdString(b.caption).simplified()),
              quoted(painted.simplified()));
    // A model button without a chosen value must be non-checkable on screen, and the reverse; both
    // sides then read "no choice".
    compare(&b, "chosen", b.chosen ? yesNo(*b.chosen) : "no choice",
            view.isCheckable() ? yesNo(view.isChecked()) : "no choice");
    // Only the TabFocus bit matters; click focus does not count as a tab stop.
    compare(&b, "reached with Tab", yesNo(b.tabStop), yesNo(view.focusPolicy() & Qt::TabFocus));
    compare(&b, "key hint", quoted(b.keyHint), quoted(view.shownHint()));
    captionFont(b, view.font());
    colour(b, "back colour", b.backColor, view.palette(), QPalette::Button);
    colour(b, "fore colour", b.foreColor, view.palette(), QPalette::ButtonText);
  }

  void label(const Label& l, LabelView& view) {
    compare(&l, "caption", quoted(lineFeeds(l.caption)), quoted(view.text()));
    captionFont(l, view.font());
    colour(l, "back colour", l.backColor, view.palette(), QPalette::Window);
    colour(l, "fore colour", l.foreColor, view.palette(), QPalette::WindowText);
  }

  void textBox(const TextBox& t, TextBoxView& view) {
    // Text-box text is compared after the same CR LF conversion as label captions.
    compare(&t, "text", quoted(lineFeeds(t.text())), quoted(view.shownText()));
    compare(&t, "locked", yesNo(t.locked), yesNo(view.locked()));
    // The accessible name expected is the trimmed caption of the label that names the box, or
    // empty when no label does.
    const std::string name = t.namedBy ? QString::fromStdString(t.namedBy->caption).trimmed().toStdString() : "";
    compare(&t, "accessible name", quoted(name), quoted(view.editor()->accessibleName()));
    const QFont shown = view.editor()->font();
    // Unlike captions, a text box has no range: its pixel size must equal the rounded design size
    // exactly.
    const int size = std::max(1, static_cast<int>(designPixelSize(t.font, window_.scale().factor) + 0.5));
    compare(&t, "font size", std::to_string(size) + " px", std::to_string(shown.pixelSize()) + " px");
    compare(&t, "bold", yesNo(t.font.bold), yesNo(shown.bold()));
    colour(t, "back colour", t.backColor, view.editor()->palette(), QPalette::Base);
    colour(t, "fore colour", t.foreColor, view.editor()->palette(), QPalette::Text);
  }

  // Pictures get no font or colour checks; only the picture path, marks and key hint.
  void picture(const PictureBox& p, PictureView& view) {
    compare(&p, "picture", quoted(p.picture()), quoted(view.shownPicture()));
    compare(&p, "marks", describeMarks(p.marks()), describeMarks(view.shownMarks()));
    compare(&p, "key hint", quoted(p.keyHint), quoted(view.shownHint()));
  }

  const FormWindow& window_;
  const Form& form_;
  std::vector<ScreenMismatch>& out_;
};

}  // namespace

std::string ScreenMismatch::describe() const {
  // Example: form "Whobuys", control "Text1", property "text" gives "Whobuys.Text1 text". A
  // window-level difference has no control part: "Whobuys title".
  std::string where = form + (control.empty() ? "" : "." + control) + " " + property;
  std::string text = where + ": the program holds " + model + " but the screen shows " + shown;
  if (placeholder) text += " (a design placeholder)";
  return text;
}

std::vector<ScreenMismatch> compareScreenWithModel(const QtHost& host, const Runtime& runtime) {
  std::vector<ScreenMismatch> out;
  // Once the runtime has ended, nothing is compared and the list is empty.
  if (runtime.ended()) return out;
  for (const FormWindow* window : host.windows()) {
    // Detached windows are left out of the check altogether.
    if (window->detached()) continue;
    const Form& form = window->form();
    // A window that stays on top steps back while a message box is open.
    const bool stepsBack = host.messageOpen() && (window->windowFlags() & Qt::WindowStaysOnTopHint);
    const bool expected = form.visible() && !stepsBack;
    if (expected != window->isVisible()) {
      out.push_back({form.name(), "", "window visible", yesNo(expected), yesNo(window->isVisible()), false});
      // On a visibility mismatch the window's controls are not checked, which avoids a report per
      // widget.
      continue;
    }
    // A window correctly hidden is not walked, since none of its widgets can be seen.
    if (window->isVisible()) WindowCheck(*window, out).window();
  }
  return out;
}

std::vector<std::string> visibleControlNames(const QtHost& host, const Runtime& runtime) {
  std::vector<std::string> out;
  if (runtime.ended()) return out;
  for (const FormWindow* window : host.windows()) {
    // Only visible, attached windows and non-hidden widgets can show a design name.
    if (window->detached() || !window->isVisible()) continue;
    for (ControlView* view : window->views()) {
      QWidget* widget = view->widget();
      if (!widget || widget->isHidden()) continue;
      QString shown;
      if (auto* button = dynamic_cast<ButtonView*>(view))
        shown = button->captionHidden() ? QString() : button->text();
      else if (auto* label = dynamic_cast<LabelView*>(view))
        shown = label->text();
      else if (auto* box = dynamic_cast<TextBoxView*>(view))
        shown = box->shownText();
      // Views other than buttons, labels and text boxes leave shown empty and never match. The
      // regex ignores case, but the comparison with the shown text does not: "text1" shown on
      // Text1 is not reported.
      const std::string& name = view->control().name();
      if (isDesignName(name) && shown.trimmed().toStdString() == name)
        out.push_back(view->control().form().name() + "." + view->control().name() + " shows " + quoted(shown));
    }
  }
  return out;
}

}  // namespace sk::view
