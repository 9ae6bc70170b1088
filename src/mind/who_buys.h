#pragma once
// The question that closes each cycle of Mind Imaging: the three first-set
// pictures of the cycle above a question about one second-set picture; the
// reader picks the buyer. It opens in its own size and does not block the board.
#include "core/answer_bookkeeping.h"
#include "core/app.h"
#include "runtime/form.h"

namespace sk {

struct MindState;

// Its answers belong to the Mind Imaging run, which it records when it is in front
// at the end of the program.
class WhoBuys : public Form, public RecordsRun {
 public:
  static constexpr const char* kName = "Whobuys";
  WhoBuys(Runtime& runtime, App& app, MindState& mind);

  TextBox Text1{*this, "Text1"};
  PictureBox Picture1{*this, "Picture1"};
  PictureBox Picture2{*this, "Picture2"};
  PictureBox Picture3{*this, "Picture3"};
  Label Label1{*this, "Label1"};

  // Picture box 1..3.
  PictureBox& box(int number);

  void onActivate() override;
  void recordRun() override;

 private:
  void answer(int number);
  int boxPicture(int number) const;
  App& app_;
  MindState& mind_;
};

}  // namespace sk
