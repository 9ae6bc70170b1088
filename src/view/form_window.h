#pragma once
// One top-level window per loaded form. A form that opens maximised scales its
// design area uniformly to the window, fonts and pictures included.
#include <QPainter>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/form.h"
#include "runtime/runtime.h"
#include "view/control_widgets.h"
#include "view/flash_player.h"
#include "view/pictures.h"
#include "view/view_scale.h"

namespace sk::view {

class QtHost;

class FormWindow : public QWidget {
 public:
  FormWindow(Form& form, Runtime& runtime, QtHost& host);
  Form& form() { return form_; }
  const Form& form() const { return form_; }
  void sync();
  const ViewScale& scale() const { return scale_; }
  // A dragged button was let go over the window's own surface.
  void dropped(Button& source, QPoint inWindow);
  // The form object is going away: the window must not touch it any more.
  void detach();
  bool detached() const { return detached_; }
  const std::vector<ControlView*>& views() const { return views_; }
  // A control's caption or text as the form's design had it, before its
  // handlers ran: a placeholder such as "Text1" or "READER 1".
  std::string designText(const Control& control) const;
  // The background picture the window paints now.
  const std::string& shownPicture() const { return painted_.picture; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  // Key presses anywhere in the window go to the runtime first: the form decides
  // what a key means, before a focused button or box sees it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncWindowState();
  // A window that keeps its design size opens at its design position relative to
  // the maximised window it opens over, or centred on the screen over none.
  void placeAtDesignPosition();
  // Sends the window system what it has been asked so far, the new window's map first.
  void mapAtOnce();
  void paintPageShadows(QPainter& painter);
  // The picture behind the controls, drawn anew at each paint (a clock label that
  // ticks every second repaints only the pixels behind it).
  const Backdrop& backdrop();
  void updateScale();
  void followFlash();
  Form& form_;
  Runtime& runtime_;
  QtHost& host_;
  std::vector<ControlView*> views_;
  ViewScale scale_;
  struct Surface {
    Color backColor = 0;
    std::string picture;
    double factor = 0;
    bool operator==(const Surface&) const = default;
  };
  Surface painted_;
  std::string backdropPath_;
  Backdrop backdrop_;
  std::map<const Control*, std::string> designTexts_;
  bool shownOnce_ = false;
  bool detached_ = false;
  FlashPlayer* flash_ = nullptr;
};

// The key of the forms a key press stands for: the digit row (by its place on
// the keyboard too, so that a French keyboard's unshifted row counts), Q W E,
// A S D, the arrows and Escape; Other for anything else or with Ctrl or Alt.
Key formKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);

}  // namespace sk::view
