#include "runtime/runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace sk {

double elapsedSeconds(double start, double now) {
  double d = now - start;
  if (d < 0) d += 86400.0;
  return d;
}

namespace {

// A wait wakes this long after the clock's whole second, so that the clock
// reads the new second when the wait looks at it.
constexpr double kWakeAfterTheSecond = 0.005;

double secondsToNextWholeSecond(Clock& clock) {
  const double now = clock.secondsSinceMidnight();
  return std::floor(now) + 1 - now;
}

}  // namespace

Runtime::Runtime(Services services) : services_(std::move(services)) {}

Runtime::~Runtime() = default;

void Runtime::registerForm(const std::string& name, Factory factory) { slots_[name].factory = std::move(factory); }

Form& Runtime::form(const std::string& name) {
  const auto it = slots_.find(name);
  if (it == slots_.end()) throw std::logic_error("no form named " + name);
  Slot& slot = it->second;
  if (!slot.instance) slot.instance = slot.factory(*this);
  return *slot.instance;
}

bool Runtime::isLoaded(const std::string& name) const {
  const auto it = slots_.find(name);
  return it != slots_.end() && it->second.instance && it->second.instance->loaded();
}

void Runtime::retitle(Form& f) {
  if (f.titleMessage) f.caption = messageText(*f.titleMessage);
}

void Runtime::load(Form& f) {
  if (f.loaded_) return;
  ++modelVersion_;
  f.loaded_ = true;
  retitle(f);
  host().formLoaded(f);
  f.onLoad();
}

void Runtime::raise(Form& f) {
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
  zOrder_.push_back(&f);
}

void Runtime::activate(Form& f) {
  if (active_ == &f) return;
  ++modelVersion_;
  Form* old = active_;
  active_ = &f;
  if (old) old->onDeactivate();
  // The title takes the language as it is now, as captions do when a screen activates.
  retitle(f);
  host().activationChanged(f);
  f.onActivate();
}

void Runtime::activateTopmost() {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    if ((*it)->visible_) {
      activate(**it);
      return;
    }
  }
  if (active_) {
    ++modelVersion_;
    Form* old = active_;
    active_ = nullptr;
    old->onDeactivate();
  }
}

void Runtime::show(Form& f) {
  load(f);
  if (!f.loaded_) return;  // unloaded again by its own Load handler
  ++modelVersion_;
  f.visible_ = true;
  raise(f);
  activate(f);
}

void Runtime::hide(Form& f) {
  load(f);
  if (!f.visible_) return;
  ++modelVersion_;
  f.visible_ = false;
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
  if (active_ == &f) activateTopmost();
}

void Runtime::unload(Form& f) {
  // A close that comes while the form's own Unload waits (on a message) is the same close.
  if (!f.loaded_ || f.unloading_) return;
  struct Unloading {
    bool& flag;
    explicit Unloading(bool& f) : flag(f) { flag = true; }
    ~Unloading() { flag = false; }
  };
  {
    const Unloading during(f.unloading_);
    f.onUnload();
  }
  ++modelVersion_;
  f.loaded_ = false;
  f.visible_ = false;
  zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
  host().formUnloaded(f);
  // Unloading raises no Deactivate: the form is simply gone.
  if (active_ == &f) {
    active_ = nullptr;
    activateTopmost();
  }
  for (auto& [name, slot] : slots_) {
    if (slot.instance.get() == &f) discarded_.push_back(std::move(slot.instance));
  }
}

void Runtime::unloadIfLoaded(const std::string& name) {
  if (isLoaded(name)) unload(form(name));
}

void Runtime::end() {
  ended_ = true;
  host().quit();
  throw EndOfProgram{};
}

void Runtime::wait(const std::function<bool()>& done, const std::function<double()>& sleepFor) {
  struct Waiting {
    int& count;
    explicit Waiting(int& c) : count(c) { ++count; }
    ~Waiting() { --count; }
  } during(waiting_);
  mirror();
  while (true) {
    host().processEvents(sleepFor());
    if (ended_) throw EndOfProgram{};
    if (done()) return;
    mirror();
  }
}

void Runtime::waitUntil(const std::function<bool()>& done) {
  wait(done, [this] { return secondsToNextWholeSecond(clock()) + kWakeAfterTheSecond; });
}

void Runtime::pauseForSecondChanges(double changes, const std::function<double()>& secondChanges) {
  // On a steady clock the n-th change of the seconds comes between n - 1 and n
  // seconds after the start: those are the bounds, on the monotonic clock. The
  // longest leaves the wake's margin, so that a pause begun on a whole second
  // still ends on the wall clock's n-th change. Both are kept as readings of the
  // monotonic clock: a sleep to one of them ends exactly on it.
  const double began = clock().monotonicSeconds();
  const double shortest = began + std::ceil(changes) - 1;
  const double longest = began + std::ceil(changes) + kWakeAfterTheSecond;
  auto counted = [&] { return secondChanges() >= changes; };
  wait(
      [&] {
        const double now = clock().monotonicSeconds();
        return (counted() && now >= shortest) || now >= longest;
      },
      [&] {
        const double now = clock().monotonicSeconds();
        // A step forward has counted the changes already: on to the shortest length.
        if (counted()) return std::max(0.0, shortest - now);
        return std::max(0.0, std::min(secondsToNextWholeSecond(clock()) + kWakeAfterTheSecond, longest - now));
      });
}

void Runtime::message(const std::string& text) {
  if (!ended_) host().showMessage(text);
  // The program ended while the message was open: the handler that raised it
  // stops here, as after any other wait.
  if (ended_ && depth_ > 0) throw EndOfProgram{};
}

void Runtime::message(MessageId id, const std::vector<MessageArg>& args) { message(messageText(id, args)); }

std::string Runtime::messageText(MessageId id, const std::vector<MessageArg>& args) const {
  return fillMessage(id, messageLanguage(), args);
}

MessageLanguage Runtime::messageLanguage() const {
  return messageLanguage_ ? messageLanguage_() : MessageLanguage::English;
}

void Runtime::mirror() {
  host().refresh();
  if (afterEvent_) afterEvent_();
}

void Runtime::finishDispatch() {
  --depth_;
  if (depth_ == 0) discarded_.clear();
  // Every event ends with the windows brought up to date, whatever nested
  // events, message boxes or widget signals ran inside it: an outer handler may
  // change more after an inner event has been mirrored.
  if (!ended_) mirror();
}

void Runtime::dispatch(const std::function<void()>& handler) {
  if (ended_) return;
  ++depth_;
  ++modelVersion_;
  try {
    handler();
  } catch (const EndOfProgram&) {
    // The program has ended; the rest of the interrupted handlers is skipped.
  } catch (const std::exception& e) {
    finishDispatch();
    reportUnexpectedError(messageText(MessageId::UnexpectedError, {{"reason", e.what()}}));
    return;
  } catch (...) {
    finishDispatch();
    reportUnexpectedError(messageText(MessageId::UnexpectedErrorNoReason));
    return;
  }
  finishDispatch();
}

void Runtime::reportUnexpectedError(const std::string& text) {
  // Outside every handler: nothing may be thrown from here into the caller.
  if (!ended_) host().showMessage(text);
}

void Runtime::click(Control& c) {
  dispatch([&] {
    if (!c.form().loaded() || !c.visible || !c.enabled || !c.onClick) return;
    c.onClick();
  });
}

void Runtime::userSetText(TextBox& box, const std::string& text) {
  dispatch([&] {
    if (box.form().loaded()) box.setText(text);
  });
}

void Runtime::dragDrop(Control& source, int x, int y) {
  dispatch([&] {
    if (source.form().loaded()) source.form().onDragDrop(source, x, y);
  });
}

void Runtime::timerTick(Timer& timer) {
  dispatch([&] {
    if (timer.form().loaded() && timer.enabled && timer.intervalMs > 0 && timer.onTimer) timer.onTimer();
  });
}

void Runtime::userActivate(Form& f) {
  dispatch([&] {
    if (f.loaded() && f.visible() && f.enabled) {
      raise(f);
      activate(f);
    }
  });
}

void Runtime::userClose(Form& f) {
  dispatch([&] { unload(f); });
}

bool Runtime::keyPress(Form& f, Key key) {
  if (ended_ || !f.loaded()) return false;
  if (key == Key::Escape && f.escapeCloses) {
    userClose(f);
    return true;
  }
  if (!f.answerKeysOn) return false;
  // A key pressed while a pause runs would answer a board the reader cannot see
  // yet, or type into the sentence being read: it does nothing.
  if (waiting()) return true;
  Control* control = f.controlForKey(key);
  if (!control && key != Key::Escape) return false;
  if (control)
    click(*control);
  else
    userClose(f);
  return true;
}

}  // namespace sk
