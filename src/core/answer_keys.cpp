/*
 * Keyboard answers for a form: its key map switched on or off, its key hints shown or cleared, and
 * digit bindings built in order.
 */
#include "core/answer_keys.h"

#include <algorithm>
#include <array>

namespace sk {

void applyAnswerKeys(const TrainingOptions& options, Form& form) {
  form.answerKeysOn = options.answerKeys;
  const bool hints = options.answerKeys && options.keyHints;
  // Every hint is cleared first, so turning hints off leaves none; a control bound twice keeps its
  // first key's hint.
  for (const KeyBinding& binding : form.keyMap) binding.control->keyHint.clear();
  if (!hints) return;
  for (const KeyBinding& binding : form.keyMap)
    if (binding.control->keyHint.empty()) binding.control->keyHint = keyHintText(binding.key);
}

std::vector<KeyBinding> digitKeys(const std::vector<Control*>& controls) {
  static constexpr std::array<Key, 10> kDigits = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                                  Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0};
  std::vector<KeyBinding> keys;
  // Past ten controls no digit is left, so the rest get no key.
  for (std::size_t i = 0; i < std::min(controls.size(), kDigits.size()); ++i) keys.push_back({kDigits[i], controls[i]});
  return keys;
}

}  // namespace sk
