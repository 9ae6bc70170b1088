/*
 * Builds a caption mask of one '#' per UTF-8 character, and looks up a form's controls by name or
 * by answer key, where the first match wins.
 */
#include "runtime/form.h"

namespace sk {

std::string flashMask(const std::string& caption) {
  // One mark per character: UTF-8 continuation bytes do not count.
  std::string mask;
  // For "né" (three bytes), the second byte of é has the form 10xxxxxx and is skipped, which gives
  // "##".
  for (const char c : caption)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) mask += '#';
  return mask;
}

Form::Form(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Control* Form::findControl(const std::string& wanted) const {
  for (Control* c : controls_)
    if (c->name() == wanted) return c;
  return nullptr;
}

Control* Form::controlForKey(Key key) const {
  // While answer keys are off, no key reaches a control, even when the map is filled.
  if (!answerKeysOn) return nullptr;
  for (const KeyBinding& binding : keyMap)
    if (binding.key == key) return binding.control;
  return nullptr;
}

}  // namespace sk
