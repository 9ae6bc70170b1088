#pragma once
// The look the two symbol exercises share for what is not an answer.
#include "runtime/controls.h"

namespace sk {

inline constexpr Color kTargetRed = 0x008080FF;  // red 255, green 128, blue 128
inline constexpr Color kBlack = 0x00000000;

// A button that only shows (the fixation mark, the target to find): light red,
// taking no clicks, its text black rather than the grey of a disabled button,
// so that it is never taken for one of the answers.
inline void showAsMark(Button& button) {
  button.backColor = kTargetRed;
  button.foreColor = kBlack;
  button.enabled = false;
}

}  // namespace sk
