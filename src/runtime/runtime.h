#pragma once
// The application object of the forms runtime: it creates, loads, shows, hides
// and unloads forms, owns the active form and raises Activate/Deactivate itself
// in the classic order, and is the one entry point for everything the user does.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data_folder.h"
#include "runtime/form.h"
#include "runtime/messages.h"
#include "runtime/services.h"

namespace sk {

// Thrown to leave the handlers on the stack once the program has ended; caught
// where an event entered the runtime.
struct EndOfProgram {};

struct Services {
  Clock& clock;
  RandomSource& random;
  Sound& sound;
  Printer& printer;
  Host& host;
  DataFolder data;
};

class Runtime {
 public:
  explicit Runtime(Services services);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Clock& clock() { return services_.clock; }
  RandomSource& random() { return services_.random; }
  Sound& sound() { return services_.sound; }
  Printer& printer() { return services_.printer; }
  Host& host() { return services_.host; }
  const DataFolder& data() const { return services_.data; }

  // Forms are made by factories; an unloaded form is discarded and the next use
  // makes a fresh one, so its form-level values start anew.
  using Factory = std::function<std::unique_ptr<Form>(Runtime&)>;
  void registerForm(const std::string& name, Factory factory);
  // The current instance, made (not loaded) when there is none.
  Form& form(const std::string& name);
  template <class T>
  T& form() {
    return static_cast<T&>(form(T::kName));
  }
  bool isLoaded(const std::string& name) const;

  // Form operations.
  void load(Form& form);
  void show(Form& form);
  void show(const std::string& name) { show(form(name)); }
  void hide(Form& form);
  void unload(Form& form);
  void unloadIfLoaded(const std::string& name);
  // Sets the form's caption from its title message in the language of the
  // messages as it is now (done at every load and activation).
  void retitle(Form& form);
  // Stops the program at once: no further code of the running handler runs.
  [[noreturn]] void end();
  bool ended() const { return ended_; }
  Form* activeForm() const { return active_; }
  // Visible forms, bottom first.
  const std::vector<Form*>& zOrder() const { return zOrder_; }

  // Lets window events run, without spinning, until done() holds. done() looks
  // at the clock's whole seconds, so between events the wait sleeps until the
  // clock's next whole second.
  void waitUntil(const std::function<bool()>& done);
  // A pause (the title pause, the reading pause): lets window events run until
  // the wall clock's whole seconds have changed `changes` times, which
  // secondChanges() counts from the pause's start, that is between n - 1 and n
  // seconds, n being `changes` rounded up. The wall clock can step meanwhile
  // (the end of summer time, an NTP correction); on the monotonic clock the pause
  // then still lasts as on a steady clock, within those bounds: a step back
  // never makes it longer than n seconds (and the few milliseconds by which a
  // wait wakes after the second), a step forward never ends it before n - 1
  // seconds.
  void pauseForSecondChanges(double changes, const std::function<double()>& secondChanges);
  // Moves on with every change the windows may have to mirror: each event that
  // runs a handler, and each form loaded, shown, hidden, activated or unloaded.
  std::uint64_t modelVersion() const { return modelVersion_; }
  // A message to the user. When the program ends while it is open, the
  // handler that raised it goes no further.
  void message(const std::string& text);
  // A message of the program's table, filled in the language of its messages.
  void message(MessageId id, const std::vector<MessageArg>& args = {});
  std::string messageText(MessageId id, const std::vector<MessageArg>& args = {}) const;
  // The language of the program's own messages, as the application decides it
  // (English while nothing is set).
  void setMessageLanguage(std::function<MessageLanguage()> language) { messageLanguage_ = std::move(language); }
  MessageLanguage messageLanguage() const;

  // Entries from the user (the view or a test driver). Each runs as one event:
  // ignored once the program has ended, and errors are caught and reported.
  void dispatch(const std::function<void()>& handler);
  void click(Control& control);
  void userSetText(TextBox& box, const std::string& text);
  void dragDrop(Control& source, int x, int y);
  void timerTick(Timer& timer);
  void userActivate(Form& form);
  void userClose(Form& form);
  // A key pressed in the form's window: Escape closes a window that Escape
  // closes; with the answer keys in use, the click of the control the form's
  // key map gives the key, or the close of the window for Escape. True when the form has
  // a use for the key (the view then keeps it from the focused widget), which it
  // also has during a wait, where answer keys do nothing.
  bool keyPress(Form& form, Key key);
  // A wait (the title pause, the reading pause) is running.
  bool waiting() const { return waiting_ > 0; }
  // Called after every event, and at every wake-up of a wait, once the windows
  // mirror the model (the end-to-end tests compare the screen with the model here).
  void setAfterEvent(std::function<void()> observer) { afterEvent_ = std::move(observer); }

 private:
  void activate(Form& form);
  void activateTopmost();
  // The loop of the waits: sleeps for sleepFor() seconds at most (less when window
  // events arrive) and lets them run, until done() holds.
  void wait(const std::function<bool()>& done, const std::function<double()>& sleepFor);
  void raise(Form& form);
  void finishDispatch();
  // The windows mirror the model as it is now.
  void mirror();
  void reportUnexpectedError(const std::string& text);

  Services services_;
  struct Slot {
    Factory factory;
    std::unique_ptr<Form> instance;
  };
  std::map<std::string, Slot> slots_;
  std::vector<std::unique_ptr<Form>> discarded_;
  std::vector<Form*> zOrder_;
  Form* active_ = nullptr;
  bool ended_ = false;
  int depth_ = 0;
  int waiting_ = 0;
  std::uint64_t modelVersion_ = 0;
  std::function<MessageLanguage()> messageLanguage_;
  std::function<void()> afterEvent_;
};

}  // namespace sk
