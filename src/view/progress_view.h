#pragma once
// What the program needs of the Progress window. The window itself is made by
// a module the program loads when it first opens (progress_window.h); this
// type, with nothing but inline members, is the program's own, so that the
// program needs nothing of the module to hold and call the window.
#include <QWidget>

namespace sk::view {

class ProgressView : public QWidget {
 public:
  using QWidget::QWidget;
  // Reads the history again (after runs were recorded, or the reader changed).
  virtual void reload() = 0;
};

}  // namespace sk::view
