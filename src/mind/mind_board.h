#pragma once
// The board of Mind Imaging: six pictures and six word buttons; the reader clicks
// the picture and the word that the sentence described, in either order.
#include "core/answer_bookkeeping.h"
#include "core/app.h"
#include "runtime/form.h"

namespace sk {

struct MindState;

class MindBoard : public Form, public RecordsRun {
 public:
  static constexpr const char* kName = "mindim";
  MindBoard(Runtime& runtime, App& app, MindState& mind);

  Button Word1{*this, "Word1"};
  Button Command2{*this, "Command2"};
  Button Command3{*this, "Command3"};
  Button Command4{*this, "Command4"};
  Button Command5{*this, "Command5"};
  Button Command6{*this, "Command6"};
  Label Label1{*this, "Label1"};
  PictureBox Picture1{*this, "Picture1"};
  PictureBox Picture3{*this, "Picture3"};
  PictureBox Picture5{*this, "Picture5"};
  PictureBox Picture4{*this, "Picture4"};
  PictureBox Picture6{*this, "Picture6"};
  PictureBox Picture7{*this, "Picture7"};

  // Word button 1..6, top to bottom.
  Button& wordButton(int number);
  // Picture box of slot 1..6 (Picture1, 3, 4, 5, 6, 7).
  PictureBox& slot(int number);

  void onLoad() override;
  void onActivate() override;
  void onDeactivate() override;
  void onUnload() override;
  void recordRun() override;

  MindState& mind() { return mind_; }

 private:
  void wordAnswer(int number);
  void pictureAnswer(int slotNumber);
  App& app_;
  MindState& mind_;
};

}  // namespace sk
