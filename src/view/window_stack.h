#pragma once
// Brings a window of the program in front, on every window system.
//
// Under X the window manager raises a window when asked. A Wayland compositor
// does not let a client raise a window that is already on the screen: Weston
// has no activation protocol at all, and where a compositor has xdg-activation,
// Qt 6.4 sends it no request for a window already shown (its requestActivate
// only passes on a token set beforehand through private API; on sway the
// window stays behind). Every compositor, though, puts a newly mapped window in
// front and gives it the focus when its program has the focus. So on Wayland a
// window that is not in front already is mapped anew: hidden and shown again,
// which makes a new toplevel of it (Qt 6 destroys a hidden window's toplevel).
//
// For that the program keeps the order in which the compositor stacks its own
// windows: a window shown, mapped anew or activated goes on top, a window hidden
// leaves the order. Nothing of this reaches the forms: the runtime's Activate and
// Deactivate events come from the runtime alone.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace sk::view {

class WindowStack : public QObject {
 public:
  WindowStack();
  ~WindowStack() override;

  // In front of the program's other windows and with the focus. While a message
  // box is open, its window is not mapped anew: the box must stay in front of it.
  void bringForward(QWidget& window, bool messageOpen);
  // The program's window in front, as far as the program knows; nullptr for none.
  const QWidget* top() const;
  // Whether windows are mapped anew to bring them in front (Wayland).
  bool remaps() const { return remaps_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void toTop(QWidget& window);
  void remove(const QWidget& window);
  void prune();

  bool remaps_ = false;
  std::vector<QPointer<QWidget>> order_;  // bottom first
};

}  // namespace sk::view
