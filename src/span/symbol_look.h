#pragma once
// The look the two symbol exercises share for what is not an answer.
#include "core/colors.h"
#include "runtime/controls.h"

namespace sk {

// A button that only shows (the fixation mark, the target to find): light red,
// taking no clicks, its text black rather than the grey of a disabled button,
// so that it is never taken for one of the answers.
inline void showAsMark(Button& button) {
  button.backColor = kTargetRed;
  button.foreColor = kBlack;
  button.enabled = false;
}

}  // namespace sk
