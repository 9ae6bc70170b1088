#pragma once
// What a window that the window system reports as activated means for the
// runtime. The runtime activates a form, asks the window system to bring its
// window forward, and waits for the confirmation; reports about other windows
// that arrive meanwhile are late confirmations of older activations, unless the
// wait has lasted long enough that the user must have chosen another window.
// No Qt here: the rule is tested on its own.
#include <cstdint>

namespace sk::view {

// How long a requested activation may take to be confirmed by a window manager.
inline constexpr std::int64_t kActivationGraceMs = 400;

enum class WindowActivation {
  Confirmed,  // the activation the runtime asked for arrived: nothing to do
  Stale,      // a late report about an older activation: ignore it
  ByUser,     // the user brought this window forward: the runtime follows
};

// pending: the form whose activation is awaited (nullptr when none is);
// activated: the form whose window was reported active; elapsedMs: the time
// since the pending activation was asked for.
template <class FormT>
constexpr WindowActivation judgeWindowActivation(const FormT* pending, const FormT* activated, std::int64_t elapsedMs) {
  if (!pending) return WindowActivation::ByUser;
  if (pending == activated) return WindowActivation::Confirmed;
  return elapsedMs < kActivationGraceMs ? WindowActivation::Stale : WindowActivation::ByUser;
}

}  // namespace sk::view
