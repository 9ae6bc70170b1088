#pragma once
// The sentence window of Mind Imaging: the sentence of a step stands in it for
// the reading time, then it stays open behind the board until the run ends.
#include "core/answer_bookkeeping.h"
#include "core/app.h"
#include "runtime/form.h"

namespace sk {

struct MindState;

// Shown during a Mind Imaging run, which it records when it is in front at the
// end of the program.
class SentenceWindow : public Form, public RecordsRun {
 public:
  static constexpr const char* kName = "Senten";
  SentenceWindow(Runtime& runtime, App& app, MindState& mind);

  TextBox Text1{*this, "Text1"};

  void onActivate() override;
  void recordRun() override;

 private:
  App& app_;
  MindState& mind_;
};

}  // namespace sk
