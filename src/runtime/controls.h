#pragma once
// Controls of the forms runtime. Every property holds exactly what the screens
// set, in design units: twips for places and sizes, points for fonts, colours as
// 0x00BBGGRR. The view mirrors them; nothing here knows about pixels.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class Form;

using Color = std::uint32_t;  // 0x00BBGGRR
constexpr Color rgb(unsigned r, unsigned g, unsigned b) { return (b << 16) | (g << 8) | r; }
constexpr unsigned redOf(Color c) { return c & 0xFF; }
constexpr unsigned greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr unsigned blueOf(Color c) { return (c >> 16) & 0xFF; }
// Colour 10 of the 16-colour palette.
constexpr Color kBrightGreen = rgb(0, 255, 0);

enum class ControlKind { Button, Label, TextBox, PictureBox, Timer };
enum class Alignment { Left, Center, Right };

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
};

class Control {
 public:
  Control(Form& form, std::string name, ControlKind kind);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& form() const { return form_; }
  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  void place(int left, int top, int width, int height);

  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  bool enabled = true;
  // Reached with the Tab key; off for a control the keyboard has no use for.
  bool tabStop = true;
  Font font;
  std::optional<Color> backColor;
  std::optional<Color> foreColor;
  std::function<void()> onClick;
  // A small hint of the key that answers with this control ("1", "Q"); empty for none.
  std::string keyHint;

 private:
  Form& form_;
  std::string name_;
  ControlKind kind_;
};

class Button : public Control {
 public:
  Button(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Button) {}
  std::string caption;
  // Dragged automatically by the mouse: a press that moves ends in DragDrop.
  bool dragAutomatic = false;
  // A button that shows a choice: whether it shows the current one (a screen
  // reader tells it as checked). None for a button that only does something.
  std::optional<bool> chosen;
};

class Label : public Control {
 public:
  Label(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Label) {}
  std::string caption;
  Alignment alignment = Alignment::Left;
};

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name) : Control(form, std::move(name), ControlKind::TextBox) {}
  const std::string& text() const { return text_; }
  // Setting a different text raises Change, whoever sets it.
  void setText(std::string text);
  bool multiLine = false;
  bool verticalScrollBar = false;
  // Read only: the reader can scroll and select the text, not change it.
  bool locked = false;
  // The label whose caption names the box (for a screen reader); none for a box
  // that needs no name.
  const Label* namedBy = nullptr;
  std::function<void()> onChange;

 private:
  std::string text_;
};

struct BoxMark {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips inside the picture box
  Color color = kBrightGreen;
  bool operator==(const BoxMark&) const = default;
};

class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name) : Control(form, std::move(name), ControlKind::PictureBox) {}
  // Full path of the bitmap shown from the top-left corner; empty for none.
  const std::string& picture() const { return picture_; }
  // Loading a picture replaces what the box showed, marks included.
  void setPicture(std::string path);
  const std::vector<BoxMark>& marks() const { return marks_; }
  void drawBox(int x1, int y1, int x2, int y2, Color color);

 private:
  std::string picture_;
  std::vector<BoxMark> marks_;
};

class Timer : public Control {
 public:
  Timer(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Timer) { visible = false; }
  int intervalMs = 0;
  std::function<void()> onTimer;
};

// What a control shows as words: the caption of a button or a label, the text
// of a text box; empty for the other kinds.
std::string textOf(const Control& control);

}  // namespace sk
