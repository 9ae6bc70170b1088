#pragma once
// The one name the Progress window's module exports, and its file name.
namespace sk {
struct App;
namespace view {
class ProgressView;
}  // namespace view
}  // namespace sk

extern "C" {
using SkimtrakMakeProgressWindow = sk::view::ProgressView* (*)(sk::App*);
}

namespace sk::view {
inline constexpr const char* kProgressModuleFileName = "skimtrak-progress.so";
inline constexpr const char* kProgressModuleEntry = "skimtrak_make_progress_window";
}  // namespace sk::view
