// The entry of the Progress window's module: the program loads it the first
// time the window opens, so that no start pays for Qt Charts.
#include "view/progress_module.h"

#include "view/progress_window.h"

extern "C" __attribute__((visibility("default"))) sk::view::ProgressView* skimtrak_make_progress_window(sk::App* app) {
  return new sk::view::ProgressWindow(*app);
}
