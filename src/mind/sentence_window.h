#pragma once
// The sentence window of Mind Imaging: the sentence of a step stands in it for
// the reading time, then it stays open behind the board until the run ends.
#include "core/app.h"
#include "runtime/form.h"

namespace sk {

struct MindState;

class SentenceWindow : public Form {
 public:
  static constexpr const char* kName = "Senten";
  SentenceWindow(Runtime& runtime, App& app, MindState& mind);

  TextBox Text1{*this, "Text1"};

  MindState& mind() { return mind_; }

 private:
  MindState& mind_;
};

}  // namespace sk
