#pragma once
// Answers from the keyboard, as the training options set them for a window.
#include "core/training_options.h"
#include "runtime/form.h"

namespace sk {

// The form's key map in use or not, and the key hint of each control it names
// (the first key that stands for it) shown or not.
void applyAnswerKeys(const TrainingOptions& options, Form& form);

// Keys 1, 2, ... (then 0 for the tenth) for controls in the order given.
std::vector<KeyBinding> digitKeys(const std::vector<Control*>& controls);

}  // namespace sk
