#pragma once
// The runtime's host in the program: one FormWindow per loaded form, the event
// loop for waits, messages and the end of the program.
#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/services.h"
#include "view/form_window.h"
#include "view/window_stack.h"

namespace sk::view {

class QtHost : public Host {
 public:
  QtHost();
  // Windows still open when the program object goes away are closed with it.
  ~QtHost() override { discardWindows(); }
  // Closes every window at once, without a word to the runtime: the program is
  // going away, and its forms with it.
  void discardWindows();
  void setRuntime(Runtime& runtime) { runtime_ = &runtime; }
  // Messages go here instead of dialogs when set (tests, scripted runs).
  void setMessageSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  void formLoaded(Form& form) override;
  void formUnloaded(Form& form) override;
  void refresh() override;
  void activationChanged(Form& form) override;
  void processEvents(double maxSeconds) override;
  void quit() override;
  void showMessage(const std::string& text) override;

  FormWindow* windowOf(const Form& form) const;
  // The windows of the loaded forms.
  std::vector<const FormWindow*> windows() const;
  // A message box is open: windows that stay on top (the title window) step
  // back behind it until it is answered.
  bool messageOpen() const { return messagesOpen_ > 0; }
  // Brings a window of the program in front with the focus, on any window system.
  void bringForward(QWidget& window) { stack_.bringForward(window, messageOpen()); }
  // Brings the program in front as the user left it (another start of the
  // program asks for it): an open message first, else the window in front,
  // restored when it was minimised. Nothing reaches the forms.
  void bringProgramForward();
  // From the windows.
  void qtActivated(FormWindow& window);
  void userClosed(FormWindow& window);

 private:
  void syncAll();
  // The active window when it is one of the program's own that shows no form.
  QWidget* ownWindowInFront() const;
  Runtime* runtime_ = nullptr;
  std::map<const Form*, QPointer<FormWindow>> windows_;
  std::function<void(const std::string&)> sink_;
  // An activation the runtime asked for that the window system has not confirmed yet.
  const Form* pendingActivation_ = nullptr;
  QElapsedTimer pendingSince_;
  int messagesOpen_ = 0;
  WindowStack stack_;
};

}  // namespace sk::view
