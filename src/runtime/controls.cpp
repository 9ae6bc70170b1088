/*
 * Controls register with their form when built and hold the properties the screens set. A text box
 * raises onChange only when its text really changes. textOf reads the words a control shows,
 * chosen by its kind.
 */
#include "runtime/controls.h"

#include "runtime/form.h"

namespace sk {

Control::Control(Form& form, std::string name, ControlKind kind) : form_(form), name_(std::move(name)), kind_(kind) {
  form_.addControl(*this);
}

void Control::place(int l, int t, int w, int h) {
  left = l;
  top = t;
  width = w;
  height = h;
}

void TextBox::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (onChange) onChange();
}

void PictureBox::setPicture(std::string path) {
  picture_ = std::move(path);
  marks_.clear();
}

void PictureBox::drawBox(int x1, int y1, int x2, int y2, Color color) {
  marks_.push_back(BoxMark{x1, y1, x2, y2, color});
}

std::string textOf(const Control& control) {
  switch (control.kind()) {
    case ControlKind::Button:
      // The cast follows kind(), which each subclass's constructor fixes.
      return static_cast<const Button&>(control).caption;
    case ControlKind::Label:
      return static_cast<const Label&>(control).caption;
    case ControlKind::TextBox:
      return static_cast<const TextBox&>(control).text();
    default:
      return {};
  }
}

}  // namespace sk
