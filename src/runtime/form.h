#pragma once
// A window of the forms runtime. Screens derive from Form, hold their controls as
// members named as in their design, and override the event handlers they use.
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls.h"
#include "runtime/keys.h"
#include "runtime/messages.h"

namespace sk {

class Runtime;

enum class BorderStyle { Sizable, FixedSingle, FixedToolWindow };

class Form {
 public:
  Form(Runtime& runtime, std::string name);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  Runtime& runtime() const { return runtime_; }
  const std::vector<Control*>& controls() const { return controls_; }
  Control* findControl(const std::string& name) const;

  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }
  // Its Unload handler is running.
  bool unloading() const { return unloading_; }

  // Design properties.
  std::string caption;
  int left = 0;
  int top = 0;
  int width = 0;  // design size in twips: the area the controls are laid out in
  int height = 0;
  bool maximized = false;
  Color backColor = rgb(240, 240, 240);
  BorderStyle borderStyle = BorderStyle::Sizable;
  bool minMaxButtons = true;
  bool showInTaskbar = true;
  bool enabled = true;
  // Full path of the background bitmap drawn from the top-left corner; empty for none.
  std::string picture;
  // A picture stored with the program rather than in the data folder, by its
  // file name ("title.bmp"); the view finds it. Shown while picture is empty.
  std::string storedPicture;
  // The window's title in the language of the program's messages: it replaces
  // the caption each time the form is loaded or activated. None keeps the caption.
  std::optional<MessageId> titleMessage;
  // The form whose window this one belongs to: it stays in front of that window,
  // as a dialog of it. Empty for a window of its own.
  std::string owner;
  // Escape closes the window, whether or not answer keys are in use (the screens
  // that are read or set, not the exercises, which have their own rule).
  bool escapeCloses = false;

  // Answers from the keyboard: each key of the map stands for one control, and
  // Escape closes the window. The form fills the map once; answerKeysOn says
  // whether the keys are in use (an option the form sets when it activates).
  std::vector<KeyBinding> keyMap;
  bool answerKeysOn = false;
  // The control a key stands for while the keys are in use, or none.
  Control* controlForKey(Key key) const;

  // Captions shown only for a while (the target of a trial). The view shows them
  // for the display frames that cover exposureMs from the frame that first shows
  // them, then draws those controls without their captions until the next trial.
  struct CaptionFlash {
    std::vector<Control*> controls;
    int exposureMs = 0;       // 0: the captions stay
    unsigned long trial = 0;  // a new value for every trial put up
  };
  CaptionFlash flash;

  // Event handlers.
  virtual void onLoad() {}
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onUnload() {}
  // A dragged control was dropped on the form's surface at (x, y) twips.
  virtual void onDragDrop(Control& /*source*/, int /*x*/, int /*y*/) {}

 protected:
  void place(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }

 private:
  friend class Control;
  friend class Runtime;
  void addControl(Control& control) { controls_.push_back(&control); }

  Runtime& runtime_;
  std::string name_;
  std::vector<Control*> controls_;
  bool loaded_ = false;
  bool visible_ = false;
  bool unloading_ = false;
};

}  // namespace sk
