#pragma once
// The keys a form can give a meaning to, as the forms see them: the view turns
// the window system's key codes into these and nothing else.
#include <string>

namespace sk {

class Control;

enum class Key {
  Other,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Digit0,
  Q,
  W,
  E,
  A,
  S,
  D,
  Left,
  Down,
  Right,
  Escape,
};

// A key that stands for one control of a form: pressing it is the same event as
// clicking the control.
struct KeyBinding {
  Key key;
  Control* control;
};

// The short text a key hint shows: "1", "Q", "←".
std::string keyHintText(Key key);

}  // namespace sk
